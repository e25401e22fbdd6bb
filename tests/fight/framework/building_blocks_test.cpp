/*
 * Tests the small tools that the fight is built on: a list that can lose items by ticket, copies
 * for walking a changing list, a limit on nesting, and state listed once for both hash and dump.
 * Each test uses its tool directly, without a running fight. Several depend on the order of their
 * steps, because what an earlier step leaves behind is the thing checked.
 */
#include "core/error.h"
#include "fight/framework/nesting_guard.h"
#include "fight/framework/ordered_list.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "fight/framework/snapshot.h"
#include "fight/framework/state_fields.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using testing::ElementsAre;

// The list hands out pointers to the caller's items, so these must outlive it.
std::vector<int32_t> ValuesOf(const OrderedList<int32_t>& list) {
    std::vector<int32_t> values;
    for (const int32_t* item : list) values.push_back(*item);
    return values;
}

TEST(OrderedList, KeepsItsOrderAndItsTicketsThroughRemovals) {
    int32_t items[] = {10, 11, 12, 13, 14};
    OrderedList<int32_t> list;
    std::vector<ListTicket> tickets;
    for (int32_t& item : items) tickets.push_back(list.Add(item));

    list.Remove(tickets[1]);
    list.Remove(tickets[1]);
    list.Remove(ListTicket::None);
    EXPECT_EQ(list.size(), 4U);
    EXPECT_THAT(ValuesOf(list), ElementsAre(10, 12, 13, 14));

    // Tickets stay with their items while positions shift: 13 has moved from index 3 to 2 and
    // still goes by its own ticket. A used ticket does nothing, and 11, added again, goes to the
    // end.
    list.Remove(tickets[1]);
    list.Remove(tickets[3]);
    list.Add(items[1]);
    EXPECT_EQ(*list[2], 14);
    EXPECT_THAT(ValuesOf(list), ElementsAre(10, 12, 14, 11));
    EXPECT_THROW(list[4], OutOfRangeError);
}

TEST(OrderedList, RefusesToWalkOnAfterAChange) {
    int32_t items[] = {1, 2};
    OrderedList<int32_t> list;
    const ListTicket first = list.Add(items[0]);
    list.Add(items[1]);

    auto walk = list.begin();
    list.Remove(first);
    EXPECT_THROW(*++walk, InvalidOperationError);
}

TEST(Snapshot, NestsAndReusesItsMemory) {
    std::vector<int16_t> list{1, 2, 3};
    const int16_t* outerMemory = nullptr;
    {
        const auto outer = Snapshot(list);
        outerMemory = outer.data();
        list = {4};
        // The inner snapshot is taken while the outer one is alive, so it needs memory of its own
        // and must leave 1, 2, 3 untouched.
        EXPECT_THAT(Snapshot(list), ElementsAre(4));
        EXPECT_THAT(outer, ElementsAre(1, 2, 3));
    }
    // With both snapshots gone, the next one gets the outer one's memory back.
    EXPECT_EQ(Snapshot(list).data(), outerMemory);
    EXPECT_TRUE(ScratchList<int16_t>().empty());
}

void Nest(int32_t depth) {
    if (depth == 0) return;
    // The guard lives until the inner call returns, so a call with depth n holds n guards at once.
    const NestingGuard guard("calls");
    Nest(depth - 1);
}

TEST(NestingGuard, StopsRecursionAndRecovers) {
    EXPECT_ERROR(Nest(NestingGuard::MaxDepth + 1), InvalidOperationError, "calls are nested");
    // Run after the failure on purpose: a level not given back while the error unwound would make
    // this full depth fail.
    EXPECT_NO_THROW(Nest(NestingGuard::MaxDepth));
}

struct Leaf : HashedState<Leaf> {
    void ListState(StateFields& fields) const { fields.Add("Size", Size); }

    int32_t Size = 5;
};

struct Tree : HashedState<Tree> {
    void ListState(StateFields& fields) const {
        fields.Add("Alive", true);
        fields.Add("Name", std::optional<std::string>());
        fields.Add("Team", EntityTeam::B);
        fields.Add("Top", Top);
        fields.AddLink("Parent", &Top, "Leaf");
        // A link to nothing takes no prime and dumps an empty value, whereas the empty name above
        // takes 3 and adds 0.
        fields.AddLink("Nobody", static_cast<const Leaf*>(nullptr), "Leaf");
        fields.AddList("Ids", std::vector{0, 7});
    }

    Leaf Top;
};

TEST(StateFields, OneListGivesBothHashAndDump) {
    int32_t idx = 0;
    // A nested state starts again from 1 but goes on through the same primes. Parent is the same
    // leaf as Top, yet gives 66 * 17 instead of 36 * 11. Nine primes are used, so the index ends
    // at 9.
    const int32_t top = (1 + 5 * 7) * 11;
    const int32_t parent = (1 + 5 * 13) * 17;
    EXPECT_EQ(Tree().GetHash(idx), 1 + 1 * 2 + 0 * 3 + 2 * 5 + top + parent + 0 * 19 + 7 * 23);
    EXPECT_EQ(idx, 9);

    std::string text;
    Tree().DumpStr(text, ">");
    EXPECT_EQ(text,
              ">Alive:True\n>Name:\n>Team:B\n>Top:\n\t>Size:5\n>Parent:TavroClient.Leaf\n>Nobody:\n"
              ">Ids Count:2\n[0:01:7]");
}

}  // namespace
}  // namespace tavro
