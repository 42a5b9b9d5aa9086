/*
 * Checks the credits text and the splitter that cuts it into pages: first the shipped text, page
 * by page, then small made-up strings for the splitter's edge cases.
 */
#include "States/Menu/Credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
int Lines(const std::string& text)
{
    // Counts newlines plus one, so a trailing newline would add a line and an empty string counts
    // as one.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}
}

// Six pages in order, each a heading and its names one per line, none of them empty.
TEST(Credits, TheTextMakesSixPagesAndNoEmptyOne)
{
    const std::vector<std::string> pages = Credits::SplitPages(Credits::Text());
    // Stops the test on a wrong count, as the pages are indexed up to 5 below.
    ASSERT_EQ(pages.size(), static_cast<size_t>(Credits::PageCount));
    for (const std::string& page : pages)
    {
        EXPECT_FALSE(page.empty());
        EXPECT_EQ(page.find('%'), std::string::npos);
    }
    EXPECT_EQ(pages[0], "SKARNVEIL");
    EXPECT_EQ(pages[1], "Pellucan Studio");
    struct Heading
    {
        const char* title;
        int names;
    };
    const Heading headings[] = {{"Programmers :", 5}, {"Graphic Artists :", 4}, {"Special thanks:", 8}};
    for (int i = 0; i < 3; ++i)
    {
        const std::string& page = pages[static_cast<size_t>(i + 2)];
        SCOPED_TRACE(page);
        // rfind with position 0 can only match at the start, which makes it a prefix test.
        EXPECT_EQ(page.rfind(std::string(headings[i].title) + "\n\n", 0), 0u) << "the heading, an empty line";
        // The 2 covers the heading and the empty line: five programmers make 7 lines.
        EXPECT_EQ(Lines(page), 2 + headings[i].names);
        EXPECT_EQ(page.find("\n\n\n"), std::string::npos);
        EXPECT_NE(page.back(), '\n');
    }
    EXPECT_EQ(pages[5].rfind("TALVIXEN", 0), 0u);
    EXPECT_GT(pages[5].size(), std::string("TALVIXEN").size()) << "with its tagline";
    EXPECT_EQ(Lines(pages[5]), 1) << "on the same line";
}

TEST(Credits, SplitPagesCutsAtEachPercentSign)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> pages;
    };
    // A closing percent sign adds no empty page, a last page without one is still kept, and empty
    // text gives no pages.
    const Case cases[] = {
        {"A%B%", {"A", "B"}},
        {"A%B", {"A", "B"}},
        {"", {}},
        {"One\nTwo%", {"One\nTwo"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Credits::SplitPages(c.text), c.pages);
    }
}
