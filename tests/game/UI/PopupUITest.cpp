#include <gtest/gtest.h>

#include <string>

#include "UI/Misc/NavigationBar.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupUI.h"
#include "UI/Misc/SimpleCallbackPopupUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace qf;

// A popup that records what it shows and when it was told it is hidden.
class ContentPopup : public PopupUI {
public:
    std::string content;
    int hides = 0;
    void Show(std::string c) {
        content = std::move(c);
        Open();
    }

protected:
    void OnHide() override {
        ++hides;
    }
};

class PopupTest : public ::testing::Test {
protected:
    PopupTest() { PopupUI::WaitingPopups().clear(); }
    ~PopupTest() override {
        PopupUI::WaitingPopups().clear();
        TweenManager::Main().KillAll();
        Time::SetTimeScale(1.f);
    }

    template <class T = ContentPopup>
    T* MakePopup(const std::string& name, float dim = 0.6f) {
        GameObject* root = scene.CreateGameObject(name);
        GameObject* bg = root->CreateChild("Background");
        bg->AddComponent<Image>()->SetColor({0, 0, 0, dim});
        bg->SetActive(false);
        GameObject* panel = root->CreateChild("Panel");
        panel->AddComponent<PopupAnimator>();
        panel->SetActive(false);
        T* p = root->AddComponent<T>();
        p->background = bg;
        p->popup = panel;
        p->Awake();  // the object was live before the fields were set: take the creation step again
        return p;
    }
    static bool Shown(PopupUI* p) { return p->popup->ActiveSelf(); }
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }

    Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
    Scene& scene = engine.Scenes().CreateScene("Test");
};

TEST_F(PopupTest, OpenFadesTheBackgroundUpToItsDesignedDim) {
    auto* a = MakePopup("A", 0.6f);
    a->Open();
    EXPECT_TRUE(a->IsOpened());
    EXPECT_TRUE(a->background->ActiveSelf());
    EXPECT_TRUE(Shown(a));
    EXPECT_FLOAT_EQ(a->background->GetComponent<Image>()->Alpha(), 0.f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(a->background->GetComponent<Image>()->Alpha(), 0.6f);
    EXPECT_EQ(a->popup->GetComponent<PopupAnimator>()->CurrentState(), "Open");
}

TEST_F(PopupTest, IsOpenedHoldsForTheCloseDelayThenOnHideRuns) {
    auto* a = MakePopup("A");
    a->Open();
    Seconds(0.6f);
    a->Close();
    EXPECT_EQ(a->popup->GetComponent<PopupAnimator>()->CurrentState(), "Close");
    Seconds(0.35f);
    EXPECT_TRUE(a->IsOpened());
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(a->background->ActiveSelf());  // its 0.3 s fade has ended
    Seconds(0.1f);
    EXPECT_FALSE(a->IsOpened());
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(a->hides, 1);
}

TEST_F(PopupTest, TheCloseDelayCountsGameTime) {
    auto* a = MakePopup("A");
    a->Open();
    a->Close();
    Time::SetTimeScale(0.f);
    Seconds(2.f);
    EXPECT_TRUE(a->IsOpened());
    Time::SetTimeScale(1.f);
    Seconds(0.5f);
    EXPECT_FALSE(a->IsOpened());
}

TEST_F(PopupTest, SteppingAsideAndBackKeepsContentAndEmptiesTheStack) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    a->Show("shop page 2");
    Seconds(1.f);
    a->CloseTemporarily();
    b->Show("coins");
    Seconds(1.f);
    EXPECT_FALSE(a->IsOpened());
    b->Close();
    Seconds(1.f);
    EXPECT_TRUE(a->IsOpened());
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(a->content, "shop page 2");
    EXPECT_TRUE(PopupUI::WaitingPopups().empty());
}

TEST_F(PopupTest, StackedHandOversUnwindLastInFirstOut) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    auto* c = MakePopup("C");
    a->Open();
    a->CloseTemporarily();
    b->Open();
    b->CloseTemporarily();
    c->Open();
    Seconds(1.f);
    c->Close();
    Seconds(1.f);
    EXPECT_TRUE(b->IsOpened());
    EXPECT_FALSE(a->IsOpened());
    b->Close();
    Seconds(1.f);
    EXPECT_TRUE(a->IsOpened());
    EXPECT_FALSE(b->IsOpened());
}

TEST_F(PopupTest, AClearedStackBringsNothingBack) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    a->Open();
    a->CloseTemporarily();
    b->Open();
    b->ClearWaitingPopups();
    b->Close();
    Seconds(1.f);
    EXPECT_FALSE(a->IsOpened());
    EXPECT_FALSE(b->IsOpened());
}

TEST_F(PopupTest, CloseWithoutReopeningLeavesTheStackAsItWas) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    a->Open();
    a->CloseTemporarily();
    b->Open();
    b->Close(false);
    Seconds(1.f);
    EXPECT_FALSE(a->IsOpened());
    ASSERT_EQ(PopupUI::WaitingPopups().size(), 1u);
    EXPECT_EQ(PopupUI::WaitingPopups().back().Get(), a);
}

// A popup re-opened within the close delay of its own step-aside stays open: the pending hide is
// cancelled.
TEST_F(PopupTest, ReopeningDuringTheCloseDelayStaysOpen) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    a->Open();
    a->CloseTemporarily();
    b->Open();
    Seconds(0.1f);
    b->Close();
    Seconds(1.f);
    EXPECT_TRUE(a->IsOpened());
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(a->background->ActiveSelf());
    EXPECT_EQ(a->hides, 0);
}

TEST_F(PopupTest, AWaitingPopupGoneWithItsSceneIsSkipped) {
    auto* a = MakePopup("A");
    Scene& other = engine.Scenes().CreateScene("Mode");
    GameObject* goneRoot = other.CreateGameObject("Gone");
    auto* gone = goneRoot->AddComponent<ContentPopup>();
    auto* b = MakePopup("B");
    a->Open();
    a->CloseTemporarily();
    gone->CloseTemporarily();
    Destroy(goneRoot);
    engine.RunFrames(1);
    b->Open();
    b->Close();
    Seconds(1.f);
    EXPECT_TRUE(a->IsOpened());
}

TEST_F(PopupTest, CallbackPopupRunsItsCallbackAndStaysOpen) {
    auto* p = MakePopup<SimpleCallbackPopupUI>("Promo");
    int calls = 0;
    p->TriggerCallback();  // nothing stored yet
    p->Show([&] { ++calls; });
    p->TriggerCallback();
    p->TriggerCallback();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(p->IsOpened());
}

TEST(NavigationBarTest, ChangePageColoursTheChosenLabelAndShowsOnlyItsPage) {
    Engine engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false});
    Scene& scene = engine.Scenes().CreateScene("Test");
    GameObject* root = scene.CreateGameObject("Bar");
    auto* bar = root->AddComponent<NavigationBar>();
    for (int i = 0; i < 3; ++i) {
        bar->buttons.push_back(root->CreateChild("Label" + std::to_string(i))->AddComponent<Text>());
        bar->pages.push_back(root->CreateChild("Page" + std::to_string(i)));
    }
    bar->ChangePage(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->buttons[i]->GetColor(), (i == 2 ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1})) << i;
        EXPECT_EQ(bar->pages[i]->ActiveSelf(), i == 2) << i;
    }
    bar->ChangePageToDefault();
    EXPECT_TRUE(bar->pages[1]->ActiveSelf());
    EXPECT_FALSE(bar->pages[2]->ActiveSelf());
}

}  // namespace
