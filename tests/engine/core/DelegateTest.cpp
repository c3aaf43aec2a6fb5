/*
 * Checks a delegate that binds either a free function or an object with one of its members, and
 * calls it like a function. The small types at the top supply the awkward targets: const and
 * virtual members, class-type arguments and results, and a base that does not sit at the start of
 * its object. The tests cover calling, copying, comparing and the empty state.
 */
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Delegate;

struct Counter {
    int Total = 0;
    void Add(int amount) { Total += amount; }
    int Peek() const { return Total; }
    // A result returned through memory and an argument passed by reference to a copy.
    std::string Label(std::string prefix) const {
        prefix += std::to_string(Total);
        return prefix;
    }
};

struct Shape {
    virtual ~Shape() = default;
    virtual std::string Name() const { return "shape"; }
};

struct Circle : Shape {
    std::string Name() const override { return "circle"; }
};

// The second base sits after the first, so its members need the object adjusted.
struct Padding {
    double Filler[3] = {};
    virtual ~Padding() = default;
};

struct Gauge : Padding, Counter {};

int Twice(int value) {
    return value * 2;
}

TEST(DelegateTest, CallsFreeFunctionsAndMembersWithTheirArgumentsAndResults) {
    const Delegate<int(int)> function(&Twice);
    EXPECT_EQ(function(21), 42);

    Counter counter;
    const Delegate<void(int)> add(&counter, &Counter::Add);
    add(3);
    add(4);
    EXPECT_EQ(counter.Total, 7);

    // Bound to the same counter as the delegate above, so it sees the 3 + 4 added through that
    // one.
    const Delegate<int()> peek(&counter, &Counter::Peek);
    EXPECT_EQ(peek(), 7);

    const Delegate<std::string(std::string)> label(&counter, &Counter::Label);
    EXPECT_EQ(label("total "), "total 7");
}

TEST(DelegateTest, AVirtualMemberReachesTheOverrideOfTheObject) {
    Circle circle;
    const Shape& shape = circle;
    // Bound through the base's member and a reference to the base; the override must still be
    // chosen from the object's real type.
    const Delegate<std::string()> name(&shape, &Shape::Name);
    EXPECT_EQ(name(), "circle");
}

TEST(DelegateTest, AMemberOfALaterBaseGetsThatBaseAsItsObject) {
    Gauge gauge;
    // The conversion yields the address of the Counter part, which lies behind Padding within the
    // gauge. The delegate has to pass on this address; with the start of the whole object, Add
    // would write into Padding.
    Counter* counter = &gauge;
    const Delegate<void(int)> add(counter, &Counter::Add);
    add(5);
    EXPECT_EQ(gauge.Total, 5);
    EXPECT_EQ(Delegate<int()>(counter, &Counter::Peek)(), 5);
}

int Thrice(int value) {
    return value * 3;
}

// Lists keep copies: a copy must go on reaching its own target when the delegate it was made from is
// given another one.
TEST(DelegateTest, ACopyKeepsItsTargetWhenTheOriginalChanges) {
    Circle circle;
    Shape shape;
    Delegate<int(int)> function(&Twice);
    Delegate<std::string()> name(&circle, &Circle::Name);
    // The vectors test copy construction, the assignment below tests copy assignment.
    const std::vector<Delegate<int(int)>> functions{function};
    const std::vector<Delegate<std::string()>> names{name};
    Delegate<int(int)> assigned;
    assigned = function;

    function = Delegate<int(int)>(&Thrice);
    name = Delegate<std::string()>(&shape, &Shape::Name);
    // Twice gives 8 here; had the copy followed the original to Thrice, it would give 12.
    EXPECT_EQ(functions.front()(4), 8);
    EXPECT_EQ(assigned(5), 10);
    EXPECT_EQ(names.front()(), "circle");
    EXPECT_EQ(function(4), 12);
    EXPECT_EQ(name(), "shape");
}

TEST(DelegateTest, DelegatesMadeApartForTheSameObjectAndMemberAreEqual) {
    Counter first;
    Counter second;
    Circle circle;
    const Delegate<void(int)> add(&first, &Counter::Add);
    // Handler lists depend on this: a handler is removed by passing a newly made delegate for the
    // same object and member, not the one that was added.
    EXPECT_TRUE(add == Delegate<void(int)>(&first, &Counter::Add));
    EXPECT_FALSE(add == Delegate<void(int)>(&second, &Counter::Add));
    EXPECT_FALSE(Delegate<int()>(&first, &Counter::Peek) == Delegate<int()>(&second, &Counter::Peek));

    const Delegate<std::string()> name(&circle, &Circle::Name);
    EXPECT_TRUE(name == Delegate<std::string()>(&circle, &Circle::Name));
    EXPECT_TRUE(Delegate<int(int)>(&Twice) == Delegate<int(int)>(&Twice));
}

TEST(DelegateTest, AnEmptyDelegateTestsFalse) {
    Counter counter;
    EXPECT_FALSE(Delegate<void(int)>());
    EXPECT_TRUE(Delegate<void(int)>(&counter, &Counter::Add));
    // An empty delegate must differ from a bound one even when their signatures are the same.
    EXPECT_FALSE(Delegate<void(int)>() == Delegate<void(int)>(&counter, &Counter::Add));
}

} // namespace
