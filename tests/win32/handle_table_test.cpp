// The handle table on its own: handles name live objects of their own table only, a removed
// object's handle stays dead however the slot is used again, and nothing that is not a handle
// of the table ever resolves.
#include "handle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

using win32::HandleTable;

namespace {

struct Thing {
    int value = 0;
    explicit Thing(int v) : value(v) {}
};

std::unique_ptr<Thing> MakeThing(int v) {
    return std::make_unique<Thing>(v);
}

} // namespace

TEST(HandleTable, HandlesNameTheirObjectsAndStayAboveTheSmallNumbersWithin31Bits) {
    HandleTable<Thing> table(3);
    std::set<std::uintptr_t> seen;
    for (int i = 0; i < 100; ++i) {
        std::uintptr_t h = table.insert(MakeThing(i));
        ASSERT_TRUE(seen.insert(h).second);
        EXPECT_GT(h, std::uintptr_t{0xFFFFF}); // never null, never a system colour number
        EXPECT_EQ(h >> 31, 0u);                // survives a round trip through a 32-bit int
        EXPECT_EQ(HandleTable<Thing>::KindOf(h), 3u);
        ASSERT_NE(table.find(h), nullptr);
        EXPECT_EQ(table.find(h)->value, i);
        const auto truncated = static_cast<std::uintptr_t>(static_cast<std::int32_t>(h));
        EXPECT_EQ(table.find(truncated), table.find(h));
    }
    EXPECT_EQ(table.size(), 100u);
}

TEST(HandleTable, ARemovedObjectsHandleIsDeadEvenAfterItsSlotIsReused) {
    // No quarantine: the freed slot is taken again by the very next object.
    HandleTable<Thing> table(1, HandleTable<Thing>::kMaxSlots, 0);
    std::uintptr_t first = table.insert(MakeThing(1));
    std::unique_ptr<Thing> removed = table.erase(first);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->value, 1);
    EXPECT_EQ(table.find(first), nullptr);
    EXPECT_EQ(table.erase(first), nullptr); // a second delete fails
    EXPECT_EQ(table.size(), 0u);

    std::uintptr_t second = table.insert(MakeThing(2));
    EXPECT_NE(second, first);
    EXPECT_EQ(table.find(first), nullptr);
    EXPECT_EQ(table.erase(first), nullptr);
    ASSERT_NE(table.find(second), nullptr);
    EXPECT_EQ(table.find(second)->value, 2);
}

TEST(HandleTable, AFreedSlotWaitsForTheQuarantineBeforeItIsUsedAgain) {
    HandleTable<Thing> table(1, HandleTable<Thing>::kMaxSlots, 4);
    std::vector<std::uintptr_t> handles;
    for (int i = 0; i < 6; ++i)
        handles.push_back(table.insert(MakeThing(i)));
    for (std::uintptr_t h : handles)
        table.erase(h);
    // Six freed, four kept back: the oldest two slots come back first, then new slots.
    const auto slot = [](std::uintptr_t h) { return (h >> 4) & 0xFFFF; };
    EXPECT_EQ(slot(table.insert(MakeThing(10))), slot(handles[0]));
    EXPECT_EQ(slot(table.insert(MakeThing(11))), slot(handles[1]));
    EXPECT_EQ(slot(table.insert(MakeThing(12))), 6u);
    for (std::uintptr_t h : handles)
        EXPECT_EQ(table.find(h), nullptr);
}

TEST(HandleTable, TheGenerationWrapsWithoutEverBecomingZero) {
    HandleTable<Thing> table(2, 1, 0); // one slot, used again and again
    std::uintptr_t first = table.insert(MakeThing(0));
    std::uintptr_t h = first;
    for (std::uint32_t i = 1; i <= HandleTable<Thing>::kMaxGeneration; ++i) {
        table.erase(h);
        h = table.insert(MakeThing(static_cast<int>(i)));
        ASSERT_NE(h, 0u);
        ASSERT_GT(h, std::uintptr_t{0xFFFFF});
        ASSERT_EQ(h >> 31, 0u);
    }
    // After every generation once, the slot's handle is the first one again.
    EXPECT_EQ(h, first);
    EXPECT_EQ(table.find(first)->value, static_cast<int>(HandleTable<Thing>::kMaxGeneration));
}

TEST(HandleTable, AFullTableHandsOutNothingUntilAnObjectIsRemoved) {
    HandleTable<Thing> table(1, 2, 64);
    std::uintptr_t a = table.insert(MakeThing(1));
    std::uintptr_t b = table.insert(MakeThing(2));
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_EQ(table.insert(MakeThing(3)), 0u);
    EXPECT_EQ(table.insert(nullptr), 0u);
    table.erase(a);
    std::uintptr_t c = table.insert(MakeThing(3)); // the quarantine gives way when full
    EXPECT_NE(c, 0u);
    EXPECT_EQ(table.find(a), nullptr);
    EXPECT_EQ(table.find(c)->value, 3);
}

TEST(HandleTable, NothingButItsOwnLiveHandlesResolves) {
    HandleTable<Thing> brushes(1);
    HandleTable<Thing> fonts(3);
    std::uintptr_t brush = brushes.insert(MakeThing(1));
    std::uintptr_t font = fonts.insert(MakeThing(2));
    const std::uintptr_t slotBits = std::uintptr_t{0xFFFF} << 4;
    const struct {
        const char* what;
        std::uintptr_t handle;
    } cases[] = {
        {"null", 0},
        {"a system colour number", 6},
        {"a handle of another table", font},
        {"another kind in the kind bits", (brush & ~std::uintptr_t{0xF}) | 3},
        {"a slot never handed out", (brush & ~slotBits) | (std::uintptr_t{500} << 4)},
        {"another generation", brush + (std::uintptr_t{1} << 20)},
        {"generation zero", brush & ((std::uintptr_t{1} << 20) - 1)},
        {"bits above the generation", brush | (std::uintptr_t{1} << 40)},
        {"an address", reinterpret_cast<std::uintptr_t>(&brushes)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brushes.find(c.handle), nullptr) << c.what;
        EXPECT_EQ(brushes.erase(c.handle), nullptr) << c.what;
    }
    EXPECT_EQ(brushes.find(brush)->value, 1);
    EXPECT_EQ(fonts.find(font)->value, 2);
    EXPECT_EQ(HandleTable<Thing>::KindOf(0), 0u);
}
