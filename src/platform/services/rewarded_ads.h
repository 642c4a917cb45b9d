#pragma once
// A rewarded-video ad network as the game uses it. A phone build puts a real network's SDK
// behind this; the desktop build has house-ad providers of its own. An ad is loaded in advance,
// asked whether it is ready, and shown once; the show ends with one result.

#include <functional>
#include <string>

namespace engine {

enum class AdResult {
    Finished,  // watched to the end: the reward is earned
    Skipped,   // closed before the end
    Failed,    // nothing could be shown
};

const char* AdResultName(AdResult result);

class RewardedAdNetwork {
public:
    virtual ~RewardedAdNetwork() = default;

    // `appId` names the game at the network; with `testMode` the network's test configuration
    // is used. Initialising again keeps what is loaded.
    virtual void Initialize(const std::string& appId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    // Starts loading an ad of `unitId` in the background; a loaded one is replaced.
    virtual void Load(const std::string& unitId) = 0;
    virtual bool IsReady(const std::string& unitId) const = 0;
    // Shows the loaded ad of `unitId` once; `done` gets exactly one result, also when nothing is
    // loaded (Failed). The ad is used up either way.
    virtual void Show(const std::string& unitId, std::function<void(AdResult)> done) = 0;
};

}  // namespace engine
