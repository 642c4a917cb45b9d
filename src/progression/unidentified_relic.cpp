/*
 * Moves unidentified relics between slots by dragging and turns an opened one into a relic level
 * or crystals. A slot's connected and a relic's parent are a pair of links, and SetConnected sets
 * both together with the object's place in the tree. A drag moves only the object, so the links
 * still name the slot it came from when OnEndDrag swaps or returns it. Open empties that slot,
 * draws a family and then a rank, applies the reward and shows it, and destroys the object last.
 */
#include "progression/unidentified_relic.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "economy/economy_seams.h"
#include "numbers/game_events.h"
#include "numbers/relic_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/video/picture.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/gotcha_popup.h"
#include "progression/gotcha_sheet.h"
#include "progression/relic_identifier.h"

namespace pixling {

// The slot that held the relic before is not told, so callers must overwrite or clear it
// themselves, as the swap in OnEndDrag does. Null clears only this slot's link; the relic that was
// here keeps its parent pointer.
void UnidentifedRelicHolder::SetConnected(UnidentifiedRelic* relic) {
    connected = relic;
    if (!relic) return;
    relic->parent = this;
    engine::Object& o = relic->GetObject();
    o.SetParent(&GetObject());
    o.GetTransform().SetLocalPosition({0, 0});
}

// A drop swaps the slot's own relic out, which must not happen to a locked one.
bool UnidentifedRelicHolder::AcceptsDrop() const {
    return !connected || !connected->Locked();
}

// Adopts a relic that was already placed under the slot in the scene; a link that exists is kept.
void UnidentifedRelicHolder::OnEnable() {
    if (connected) return;
    for (engine::Object* child : GetObject().Children()) {
        if (auto* relic = child->GetComponent<UnidentifiedRelic>()) {
            SetConnected(relic);
            return;
        }
    }
}

// With weights 50, 30, 20, x = 49 gives entry 0, x = 50 gives entry 1 (running total 80) and x =
// 80 gives entry 2. Negative weights count as 0.
size_t WeightedIndex(const std::vector<int32_t>& weights, int64_t x) {
    // Strictly past x: entry i covers the x in [total before it, total with it), so a weight
    // of 0 covers nothing and every entry is drawn in proportion to its weight.
    int64_t total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        total += weights[i] > 0 ? weights[i] : 0;
        if (total > x) return i;
    }
    // Reached for an empty list, for weights that add up to nothing, and for x at or past the sum.
    return 0;
}

// Negative weights are clamped here exactly as in WeightedIndex; otherwise x would be drawn from a
// range that does not match the entries. When nothing has weight, entry 0 is returned without
// using a random number.
size_t DrawWeighted(const std::vector<int32_t>& weights, engine::Random& random) {
    int64_t sum = 0;
    for (int32_t w : weights) sum += w > 0 ? w : 0;
    if (sum <= 0) return 0;
    // The sheet's weights are int32 each; their sum fits the draw's int range in content.
    const int x = random.Range(0, static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
    return WeightedIndex(weights, x);
}

void UnidentifiedRelic::OnEnable() {
    // The walk does not stop at the first canvas but goes on to the root, so the outermost one is
    // kept.
    if (!mainCanvas) {
        for (engine::Object* o = &GetObject(); o; o = o->Parent()) {
            if (o->GetComponent<engine::Canvas>()) mainCanvas = o;
        }
    }
    if (!parent && GetObject().Parent()) {
        parent = GetObject().Parent()->GetComponentInParent<UnidentifedRelicHolder>();
    }
    if (!gRay) gRay = &GetScene().GetSystem<engine::EventSystem>();
    if (!image) image = GetObject().GetComponent<engine::Image>();
}

// The lock has no flag of its own: it is the picture's raycastTarget, which Locked reads back. A
// relic without a picture therefore cannot be locked.
void UnidentifiedRelic::SetLocked(bool locked) {
    if (!image) image = GetObject().GetComponent<engine::Image>();
    if (!image) return;
    image->raycastTarget = !locked;
    image->color = locked ? RelicIdentifier::kLockedTint : engine::Color::White();
}

bool UnidentifiedRelic::Locked() const {
    return image && !image->raycastTarget;
}

void UnidentifiedRelic::OnBeginDrag(const engine::PointerEvent& e) {
    if (Locked()) return;
    GetTransform().SetLocalScale({kDragScale, kDragScale});
    // Above every slot while it moves: the last child of the screen the slots are on.
    engine::Object* slot = parent ? &parent->GetObject() : GetObject().Parent();
    // If the slot has no parent, the slot itself serves as the screen.
    engine::Object* screen = slot && slot->Parent() ? slot->Parent() : slot;
    if (screen) GetObject().SetParent(screen);
    FollowPointer(e.position);
}

void UnidentifiedRelic::OnDrag(const engine::PointerEvent& e) {
    if (Locked()) return;
    FollowPointer(e.position);
}

// The position is relative to the current parent object, so OnBeginDrag must move the relic to the
// screen before calling this.
void UnidentifiedRelic::FollowPointer(engine::Vec2 screen) {
    engine::Object* holder = GetObject().Parent();
    if (!holder) return;
    if (auto local = engine::ScreenToLocal(*holder, screen))
        GetTransform().SetLocalPosition(*local);
}

void UnidentifiedRelic::OnEndDrag(const engine::PointerEvent& e) {
    if (Locked()) return;
    UnidentifedRelicHolder* target = nullptr;
    if (gRay) {
        for (const engine::RaycastHit& hit : gRay->Raycast(e.position)) {
            if (!hit.object) continue;
            if (auto* slot = hit.object->GetComponent<UnidentifedRelicHolder>()) {
                target = slot;
                break;
            }
        }
    }
    // A drop on its own slot, on a refusing slot or on no slot falls through to the return below.
    if (target && target != parent && target->AcceptsDrop()) {
        // The relic in the target slot, if any, takes this one's place.
        UnidentifiedRelic* other = target->Connected();
        // The old slot goes first, because SetConnected on the target changes parent to the
        // target. A null other simply empties the old slot.
        if (parent) parent->SetConnected(other);
        target->SetConnected(this);
    } else if (parent) {
        // Connecting to the same slot again makes the relic its child once more, back at the
        // centre.
        parent->SetConnected(this);
    }
    GetTransform().SetLocalScale({1, 1});
}

void UnidentifiedRelic::Open() {
    if (!relicDB || !gotchaDB || gotchaDB->dataArray.empty()) {
        throw std::logic_error("an unidentified relic opens only with the relic and gotcha sheets");
    }
    if (parent && parent->Connected() == this) parent->SetConnected(nullptr);
    engine::Random& random = GetScene().GetRandom();
    std::vector<int32_t> familyWeights;
    for (const auto& row : gotchaDB->dataArray) familyWeights.push_back(row->Weight());
    const size_t family = DrawWeighted(familyWeights, random);
    // Rank weights belong to the drawn family, so the family must be drawn first.
    const size_t rank = DrawWeighted(gotchaDB->dataArray[family]->Rankweight(), random);
    // The relic sheet holds kRanks consecutive rows for a family: family 2, rank 1 is row 2 *
    // kRanks + 1. A row past the end throws.
    RelicSheetData& relic = *relicDB->dataArray.at(GotchaSheetData::kRanks * family + rank);

    if (relic.Level() >= relic.Maxlevel()) {
        // Ranks count from 0, so rank 2 pays 3 x 1000 = 3000 crystals.
        const int32_t amount = static_cast<int32_t>(rank + 1) * kCrystalsPerRank;
        if (crystal) crystal->SetValue(crystal->Value() + BigInteger(amount));
        ShowReward(static_cast<int>(family), static_cast<int>(rank), true, amount);
        Announce(events::CurrenciesChanged{});
    } else {
        relic.LevelUp();
        ShowReward(relic.Id() / GotchaSheetData::kRanks, static_cast<int>(rank), false,
                   relic.Level());
    }
    if (mainCanvas) {
        for (InfoPanel* panel : mainCanvas->GetComponentsInChildren<InfoPanel>()) {
            panel->RefreshInfo();
        }
    }
    Announce(events::RelicsChanged{});
    GetScene().Destroy(&GetObject());
}

// The last argument is the crystal amount when paidOut is true and the relic's new level
// otherwise. The reward has already been applied, so a missing canvas or popup costs only the
// display.
void UnidentifiedRelic::ShowReward(int family, int rank, bool paidOut, int32_t amountOrLevel) {
    if (!mainCanvas) return;
    engine::Content& content = GetScene().GetContent();
    GotchaPopup* popup = GotchaPopup::Open(*mainCanvas);
    if (!popup) return;
    const std::string number = std::to_string(amountOrLevel);
    if (paidOut) {
        popup->SetInfo(TextManager::Translate("CrystalPopupTitle"), GotchaPopup::kPlainRank,
                       engine::FindSprite(content, kCrystalIcon), "+" + number,
                       FormatText(TextManager::Translate("CrystalPopupExpl0"), {number}));
        return;
    }
    const std::string f = std::to_string(family);
    // Text keys count families from 0 but icons from 1: family 0 uses RelicTitle0 with
    // Icon/relic1.
    popup->SetInfo(TextManager::Translate("RelicTitle" + f), rank,
                   engine::FindSprite(content, kRelicIconPrefix + std::to_string(family + 1)),
                   "+" + number, TextManager::Translate("RelicExpl" + f + "-0"));
}

}  // namespace pixling
