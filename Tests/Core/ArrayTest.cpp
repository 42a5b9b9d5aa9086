/*
 * Checks a growable array through its public count and capacity as well as its contents. The block
 * doubles when an add finds it full and halves when a removal leaves it a quarter full, always
 * keeping the order of the elements. Around that, the tests cover index checks, the release of
 * removed elements, copy and move, and removal by value. Several use elements of the array itself
 * as arguments, where a moved block or a shifted slot could spoil the value.
 */
#include "Miscellaneous/Core/Array.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

TEST(Array, CapacityStartsAtOneAndDoublesWhenFull)
{
    Array<int> array;
    EXPECT_EQ(array.capacity, 1u);
    EXPECT_EQ(array.count, 0u);

    // Entry i is the capacity after adding element i. The third add finds 2 of 2 slots taken and
    // grows to 4; the ninth finds 8 of 8 and grows to 16.
    const std::vector<size_t> capacityAfterAdd = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (size_t i = 0; i < capacityAfterAdd.size(); ++i)
    {
        SCOPED_TRACE(i);
        array.Add(static_cast<int>(i));
        EXPECT_EQ(array.count, i + 1);
        EXPECT_EQ(array.capacity, capacityAfterAdd[i]);
    }
    for (size_t i = 0; i < array.count; ++i)
    {
        EXPECT_EQ(array.Get(i), static_cast<int>(i)) << "growth keeps the order";
    }
}

TEST(Array, RemovalHalvesTheBlockWhenAQuarterFull)
{
    Array<int> array;
    for (int i = 0; i < 8; ++i)
    {
        array.Add(i);
    }
    ASSERT_EQ(array.capacity, 8u);

    // Capacity after the removal that leaves `count` elements.
    const std::vector<std::pair<size_t, size_t>> table = {{7, 8}, {6, 8}, {5, 8}, {4, 8},
                                                          {3, 8}, {2, 4}, {1, 2}, {0, 1}};
    // Going from 3 to 2 elements leaves 8 slots a quarter full, so the block halves to 4; 1 of 4
    // then gives 2, and an empty array ends at 1, never 0. Waiting for a quarter and not a half
    // leaves room after each change, so adding and removing around one size does not reallocate
    // every time.
    for (const auto& [count, capacity] : table)
    {
        SCOPED_TRACE(count);
        array.Remove(0);
        EXPECT_EQ(array.count, count);
        EXPECT_EQ(array.capacity, capacity);
    }
}

TEST(Array, RemoveShiftsTheTailDownInOrder)
{
    Array<std::string> array;
    for (const char* s : {"a", "b", "c", "d", "e"})
    {
        array.Add(s);
    }
    array.Remove(1);
    // Indices refer to the array as it is now: with "b" gone, slot 2 holds "d".
    array.Remove(2);
    ASSERT_EQ(array.count, 3u);
    EXPECT_EQ(array.Get(0), "a");
    EXPECT_EQ(array.Get(1), "c");
    EXPECT_EQ(array.Get(2), "e");
}

TEST(Array, OutOfRangeThrowsTheExactMessagesAndChangesNothing)
{
    Array<int> array;
    array.Add(10);
    array.Add(20);

    // A try block and not EXPECT_THROW, because the message text is checked too. Index 2 equals
    // the count and is the first invalid one.
    try
    {
        (void)array.Get(2);
        FAIL() << "Get(count) must throw";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "Array::Get index out of range");
    }
    try
    {
        array.Remove(2);
        FAIL() << "Remove(count) must throw";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "Array::Remove index out of range");
    }
    // The index must be checked before anything is shifted or counted down, or a refused removal
    // would leave the array damaged.
    EXPECT_EQ(array.count, 2u);
    EXPECT_EQ(array.capacity, 2u);
    EXPECT_EQ(array.Get(1), 20);

    // An empty array still has a capacity of 1, so this also shows that the limit is the count and
    // not the capacity.
    const Array<int> empty;
    EXPECT_THROW((void)empty.Get(0), std::out_of_range);
}

TEST(Array, AddingItsOwnElementSurvivesTheGrowth)
{
    // The element is copied before the block moves, so adding items[0] to a full array is safe.
    Array<std::string> array;
    // 64 characters are too long for the usual in-place string buffers, so a stale reference would
    // point at freed memory. Both adds below meet a full block, growing it from 1 to 2 and from 2
    // to 4.
    array.Add(std::string(64, 'x'));
    array.Add(array.Get(0));
    array.Add(array.Get(1));
    ASSERT_EQ(array.count, 3u);
    EXPECT_EQ(array.Get(2), std::string(64, 'x'));
}

TEST(Array, RemovedAndClearedElementsAreReleased)
{
    auto held = std::make_shared<int>(7);
    Array<std::shared_ptr<int>> array;
    array.Add(held);
    array.Add(held);
    array.Add(std::make_shared<int>(8));
    EXPECT_EQ(held.use_count(), 3);

    // This leaves 2 elements in 4 slots, which is too many to shrink. No reallocation drops the
    // old slot's content, so the removal itself must release it.
    array.Remove(0);
    EXPECT_EQ(held.use_count(), 2) << "the slot freed at the end lets go of what it held";
    array.Clear();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(array.capacity, 1u);
    EXPECT_EQ(array.count, 0u);
}

TEST(Array, CopiesAreIndependentAndMovesEmptyTheSource)
{
    Array<int> original;
    for (int i = 0; i < 3; ++i)
    {
        original.Add(i);
    }

    Array<int> copy = original;
    copy.Remove(0);
    EXPECT_EQ(original.count, 3u);
    EXPECT_EQ(copy.count, 2u);

    Array<int> moved = std::move(original);
    EXPECT_EQ(moved.count, 3u);
    EXPECT_EQ(moved.Get(2), 2);
    EXPECT_EQ(original.count, 0u);  // NOLINT: checking the moved-from state on purpose
}

TEST(Array, RemoveFirstTakesOutOnlyTheFirstEqualElement)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> before;
        std::string removed;
        bool found;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"the first of two", {"a", "b", "a"}, "a", true, {"b", "a"}},
        {"the last", {"a", "b", "c"}, "c", true, {"a", "b"}},
        {"the only one", {"a"}, "a", true, {}},
        {"absent", {"a", "b"}, "x", false, {"a", "b"}},
        {"from an empty array", {}, "a", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Array<std::string> array;
        for (const std::string& s : c.before)
        {
            array.Add(s);
        }
        // Asked first, since RemoveFirst changes the answer.
        EXPECT_EQ(array.Contains(c.removed), c.found);
        EXPECT_EQ(array.RemoveFirst(c.removed), c.found);
        ASSERT_EQ(array.count, c.after.size());
        for (size_t i = 0; i < array.count; ++i)
        {
            EXPECT_EQ(array.Get(i), c.after[i]);
        }
    }
}

TEST(Array, RemoveFirstOfItsOwnElementAndOfPointers)
{
    // The element passed may be one of the array's own slots: it is only read before the shift.
    Array<std::string> strings;
    for (const char* s : {"a", "b", "c"})
    {
        strings.Add(s);
    }
    EXPECT_TRUE(strings.RemoveFirst(strings.Get(1)));
    ASSERT_EQ(strings.count, 2u);
    EXPECT_EQ(strings.Get(1), "c");

    // Pointers compare by address; the pointee is neither compared nor deleted.
    int first = 1;
    int twin = 1;
    Array<int*> pointers;
    pointers.Add(&first);
    pointers.Add(nullptr);
    pointers.Add(&twin);
    // Both ints hold 1, so comparing by value would take out &first in slot 0 instead.
    EXPECT_TRUE(pointers.RemoveFirst(&twin));
    EXPECT_TRUE(pointers.RemoveFirst(nullptr));
    ASSERT_EQ(pointers.count, 1u);
    EXPECT_EQ(pointers.Get(0), &first);
    EXPECT_EQ(first, 1);
}
