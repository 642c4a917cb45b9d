/*
 * Checks how Content turns an asset name into a file path under its root, and how it keeps what a
 * loader made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/content.h"

namespace engine {
namespace {

TEST(ContentTest, AssetFilesStayInsideTheAssetsFolder) {
    Content content{"/game/content"};
    EXPECT_EQ(content.AssetFile("Icon/diamond", ".png"), "/game/content/assets/Icon/diamond.png");
    // A refused name gives an empty path, be it one that climbs with dots, an absolute one or an
    // empty one.
    for (const char* bad : {"../secret", "Icon/../../x", "/etc/passwd", ""}) {
        EXPECT_TRUE(content.AssetFile(bad, ".png").empty()) << bad;
    }
}

TEST(ContentTest, AnAssetIsLoadedOnceAndShared) {
    Content content{"/nowhere"};
    int loads = 0;
    content.SetLoader<std::string>([&](Content&, const std::string& path) {
        ++loads;
        return std::make_shared<std::string>("asset " + path);
    });
    std::string* first = content.Get<std::string>("Sheets/A");
    std::string* second = content.Get<std::string>("Sheets/A");
    // Equal addresses show that both calls give the same object, not two equal ones.
    EXPECT_EQ(first, second);
    EXPECT_EQ(*first, "asset Sheets/A");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(content.Get<int>("Sheets/A"), nullptr);  // no loader for that type
}

}  // namespace
}  // namespace engine
