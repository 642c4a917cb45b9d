#pragma once
// The rewarded ad offers, one row per offer (row index = panel id): how the offer is labelled
// and its cool-down. The rewards themselves are fixed by the ad code.

#include <array>
#include <cstdint>

#include "numbers/data_sheet.h"
#include "numbers/modifier.h"
#include "numbers/row_schema_fwd.h"

namespace engine {
class Content;
}

namespace pixling {

// What each offer of the ad list grants, by panel id: crystals, or seconds of double game
// speed. The rows only label the offers, so they must name the same reward.
struct AdOfferReward {
    ResourceType type;
    int32_t amount;
};
inline constexpr std::array<AdOfferReward, 4> kAdOfferRewards = {{
    {ResourceType::crystal, 200},
    {ResourceType::crystal, 500},
    {ResourceType::time, 120},
    {ResourceType::time, 300},
}};

class RewardedAdSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/RewardedAdSheet";
    static constexpr size_t kOffers = kAdOfferRewards.size();

    static const RowSchema<RewardedAdSheetData>& Schema();

    int32_t Panelid() const { return panelid; }
    void SetPanelid(int32_t v) { panelid = v; }
    // crystal: Amount() crystals; otherwise Amount() seconds, shown in whole minutes.
    ResourceType RESOURCETYPE() const { return resourcetype; }
    void SetRESOURCETYPE(ResourceType v) { resourcetype = v; }
    int32_t Amount() const { return amount; }
    void SetAmount(int32_t v) { amount = v; }
    int32_t Lastshowntime() const { return lastshowntime; }
    void SetLastshowntime(int32_t v) { lastshowntime = v; }
    // Seconds between two rewards of this offer.
    int32_t Cooltime() const { return cooltime; }
    void SetCooltime(int32_t v) { cooltime = v; }

private:
    int32_t panelid = 0;
    ResourceType resourcetype = ResourceType::crystal;
    int32_t amount = 0;
    int32_t lastshowntime = 0;
    int32_t cooltime = 0;
};

class RewardedAdSheet : public DataSheet<RewardedAdSheetData> {};

void RegisterServicesSheets(engine::Content& content);

}  // namespace pixling
