// THE SHIPPED CONTENT: runs the full content check on the repository's content/ folder. It
// fails whenever the sheets, texts, pictures or sounds the game ships have a problem; the
// failure lists each one with its place.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "content_check/content_check.h"
#include "platform/core/content.h"

namespace pixling {
namespace {

TEST(ShippedContent, HasNoProblems) {
    const std::filesystem::path root = engine::Content::DefaultRoot();
    ContentProblems problems = CheckContent(root);
    std::ostringstream listed;
    for (const ContentProblem& problem : problems)
        listed << problem.place << ": " << problem.message << "\n";
    EXPECT_TRUE(problems.empty()) << root << " has " << problems.size() << " problems:\n"
                                  << listed.str();
}

}  // namespace
}  // namespace pixling
