#pragma once
// Unidentified relics and the slots of the relic screen that hold them. A relic is dragged from
// slot to slot (a drop on a slot swaps, a drop elsewhere returns it) and into the identifier;
// opening it draws a relic family and rank by the gotcha sheet's weights and raises that relic
// one level, or pays crystals for a relic already at its highest level.

#include <cstdint>
#include <vector>

#include "platform/ui/events.h"
#include "presentation/ui_holder.h"

namespace engine {
class EventSystem;
class Image;
class Object;
class Random;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class GotchaSheet;
class RelicSheet;
class UnidentifiedRelic;

// A slot of the relic screen; the relic in it is its first child, behind the slot's own parts.
class UnidentifedRelicHolder : public UIHolder {
public:
    UnidentifiedRelic* Connected() const { return connected; }
    // Attaches `relic` (or empties the slot with null): a child of the slot at its centre.
    void SetConnected(UnidentifiedRelic* relic);
    // A slot that takes no drop now (the identifier while it identifies) returns the relic.
    virtual bool AcceptsDrop() const;

protected:
    void OnEnable() override;

    UnidentifiedRelic* connected = nullptr;
};

// Which entry a draw lands on: entry i with probability weights[i] / sum. x is uniform in
// [0, sum); a weight of 0 is never drawn. Entry 0 when every weight is 0 (or there are none).
size_t WeightedIndex(const std::vector<int32_t>& weights, int64_t x);
size_t DrawWeighted(const std::vector<int32_t>& weights, engine::Random& random);

class UnidentifiedRelic : public engine::Component, public engine::DragHandler {
public:
    static constexpr float kDragScale = 1.2f;
    // A relic drawn at its highest level pays (rank + 1) x this many crystals.
    static constexpr int kCrystalsPerRank = 1000;
    static constexpr const char* kCrystalIcon = "Icon/diamond";
    static constexpr const char* kRelicIconPrefix = "Icon/relic";
    static constexpr int32_t kNeverStarted = 0;

    RelicSheet* relicDB = nullptr;
    GotchaSheet* gotchaDB = nullptr;
    UnidentifedRelicHolder* parent = nullptr;
    engine::Object* mainCanvas = nullptr;
    engine::EventSystem* gRay = nullptr;
    int32_t CookStartedTime = kNeverStarted;
    BigIntegerVariable* crystal = nullptr;
    engine::Image* image = nullptr;  // its picture; it is dragged only while this takes input

    // Identifies it now: the draw, the level or crystals, the popup, the save; then it is gone.
    void Open();
    // Grey and not draggable while it is being identified.
    void SetLocked(bool locked);
    bool Locked() const;

    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

protected:
    void OnEnable() override;

private:
    void FollowPointer(engine::Vec2 screen);
    void ShowReward(int family, int rank, bool paidOut, int32_t amountOrLevel);
};

}  // namespace pixling
