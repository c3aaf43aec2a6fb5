#include "support/HeadlessWorld.h"

#include "engine/core/HandlerList.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

struct Named {
    std::string Name;
    Journal* Into;
    void Handle() { Into->push_back(Name); }
};

// Removes one handler and adds another while being called.
struct Meddler {
    engine::HandlerList<void()>* List;
    Named* Removed;
    Named* Added;
    void Handle() {
        *List -= {Removed, &Named::Handle};
        *List += {Added, &Named::Handle};
    }
};

// What each raise calls when the first handler takes the second away and adds a third: the hub's
// rule calls the list as it began, the listed rule skips what is gone; neither calls the newcomer.
struct RaiseCase {
    const char* Name;
    bool Listed;
    Journal Expected;
};

class HandlerListRaiseTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(HandlerListRaiseTest, ChangesDuringARaiseFollowItsRule) {
    Journal journal;
    engine::HandlerList<void()> list;
    Named victim{"victim", &journal};
    Named late{"late", &journal};
    Meddler meddler{&list, &victim, &late};
    list += {&meddler, &Meddler::Handle};
    list += {&victim, &Named::Handle};

    GetParam().Listed ? list.NotifyListed() : list.Notify();
    EXPECT_EQ(journal, GetParam().Expected);

    journal.clear();
    list -= {&meddler, &Meddler::Handle};
    GetParam().Listed ? list.NotifyListed() : list.Notify();
    EXPECT_EQ(journal, Journal{"late"});
}

INSTANTIATE_TEST_SUITE_P(Rules, HandlerListRaiseTest,
                         ::testing::Values(RaiseCase{"Snapshot", false, {"victim"}},
                                           RaiseCase{"Listed", true, {}}),
                         [](const auto& test) { return std::string(test.param.Name); });

// A frame service taking another's work away in the same phase: the removed one does not run.
class FrameHandlersTest : public HeadlessWorld {
protected:
    struct Service {
        engine::World* World = nullptr;
        Journal* Into = nullptr;
        Service* Other = nullptr;
        std::string Name;
        void Work() {
            Into->push_back(Name);
            if (Other) {
                World->RemoveFrameHandler(engine::FramePhase::Tweens, {Other, &Service::Work});
            }
        }
    };
};

TEST_F(FrameHandlersTest, AHandlerRemovedByAnEarlierOneInItsPhaseDoesNotRun) {
    Journal journal;
    Service second{TheWorld.get(), &journal, nullptr, "second"};
    Service first{TheWorld.get(), &journal, &second, "first"};
    TheWorld->AddFrameHandler(engine::FramePhase::Tweens, {&first, &Service::Work});
    TheWorld->AddFrameHandler(engine::FramePhase::Tweens, {&second, &Service::Work});
    Frames(2);
    EXPECT_EQ(journal, (Journal{"first", "first"}));
    TheWorld->RemoveFrameHandler(engine::FramePhase::Tweens, {&first, &Service::Work});
}

} // namespace
