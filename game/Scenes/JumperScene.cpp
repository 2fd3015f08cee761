#include "Scenes/JumperScene.h"

#include <map>
#include <string>

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Camera/JumperCameraMovement.h"
#include "Game Functionalities/Cards/CardsManager.h"
#include "Game Functionalities/Quests/QuestManager.h"
#include "Game Functionalities/Seasonal Events/SeasonalEventsManager.h"
#include "Managers/AudioManager.h"
#include "Managers/Game Managers/JumperGameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Player/JumperPlayerController.h"
#include "Player/Magnet.h"
#include "Player/PlayerFeet.h"
#include "Scenes/GameSounds.h"
#include "Scenes/JumperTemplates.h"
#include "Scenes/JumperTuning.h"
#include "Services/AdManager.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/KeyElement.h"
#include "UI/Game/MenuUI.h"
#include "UI/Game/PauseUI.h"
#include "UI/Game/RespawnUI.h"
#include "UI/Game/SessionUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace qf;
using namespace JumperTemplates;

JumperSceneSettings& JumperSettings() {
    static JumperSceneSettings settings;
    return settings;
}

namespace {

const AudioClipPtr& CachedClip(const std::string& name) {
    static std::map<std::string, AudioClipPtr> clips;
    AudioClipPtr& c = clips[name];
    if (!c) c = name == "music" ? GameSounds::Music() : GameSounds::Clip(name);
    return c;
}

void BuildAppManagers(Scene& scene) {
    GameObject* app = scene.CreateGameObject("AppManagers");
    if (!SaveManager::instance) app->AddComponent<SaveManager>();
    if (!VaultManager::instance) app->AddComponent<VaultManager>();
    if (!AdManager::instance) app->AddComponent<AdManager>();
    if (!CardsManager::instance) app->AddComponent<CardsManager>();
    if (!SeasonalEventsManager::instance) app->AddComponent<SeasonalEventsManager>();
    if (!TimeManager::instance && JumperSettings().networkTime) app->AddComponent<TimeManager>();
    if (!ShopManager::instance) JumperTemplates::FillCatalogue(*app->AddComponent<ShopManager>());
    if (!AudioManager::instance) {
        GameObject* audio = scene.CreateGameObject("AudioManager");
        auto* am = audio->AddComponent<AudioManager>();
        am->music = audio->AddComponent<AudioSource>(CachedClip("music"), 0.5f, true);
        for (const std::string& n : AudioManager::SoundNames()) am->sounds.push_back(Sound{n, CachedClip(n), 0.8f, nullptr});
    }
}

void ApplyTheme() {
    UiTheme& t = UiTheme::Current();
    t.panel = Art::UiSprite("panel");
    t.panelDark = Art::UiSprite("panelDark");
    t.button = Art::UiSprite("buttonGreen");
    t.buttonAlt = Art::UiSprite("buttonOrange");
    t.white = Art::UiSprite("white");
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 anchor, Vector2 pos,
            Vector2 box, Color colour = Color::White()) {
    Text* t = UiBuilder::Label(parent, name, text, size, colour);
    t->SetShadow(Color{0.f, 0.f, 0.f, 0.45f});
    t->GetComponent<RectTransform>()->Place(anchor, anchor, {0.5f, 0.5f}, pos, box);
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 box,
                   SpritePtr sprite) {
    Button* b = UiBuilder::Button(parent, name, text, std::move(sprite));
    b->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    if (Text* label = b->GetComponentInChildren<Text>()) label->SetFontSize(64);
    return b;
}

GameObject* Screen(GameObject* canvas, const std::string& name) {
    GameObject* g = UiBuilder::Element(canvas, name);
    g->GetComponent<RectTransform>()->Stretch();
    return g;
}

GameObject* Panel(GameObject* screen, const std::string& name, bool dim) {
    GameObject* p = UiBuilder::Element(screen, name);
    p->GetComponent<RectTransform>()->Stretch();
    if (dim) {
        Image* bg = UiBuilder::AddImage(p, "Dim", UiTheme::Current().white, Color{0.05f, 0.05f, 0.12f, 0.55f});
        bg->GetComponent<RectTransform>()->Stretch();
    }
    return p;
}

void BuildScreens(Scene& scene, JumperGameManager* gm) {
    ApplyTheme();
    GameObject* canvas = UiBuilder::Canvas(scene, "Canvas", 0);
    gm->canvas = canvas;
    Ref<JumperGameManager> gmRef(gm);
    const Color gold{1.f, 0.86f, 0.35f, 1.f};

    // Menu and first-run onboarding: both carry the play control.
    GameObject* menuScreen = Screen(canvas, "MenuUI");
    auto* menu = menuScreen->AddComponent<MenuUI>();
    GameObject* menuPanel = Panel(menuScreen, "Menu", false);
    Label(menuPanel, "Title", "QUILLFEN", 120, {0.5f, 1.f}, {0, -260}, {1000, 160}, gold)->SetBold(true);
    Label(menuPanel, "BestLabel", "BEST", 44, {0.5f, 1.f}, {0, -400}, {600, 60});
    menu->menuHighscore = Label(menuPanel, "Highscore", "0", 72, {0.5f, 1.f}, {0, -470}, {600, 90}, gold);
    menu->coinsText = Label(menuPanel, "Coins", "0", 52, {0.f, 1.f}, {220, -90}, {360, 70});
    menu->gemsText = Label(menuPanel, "Gems", "0", 52, {1.f, 1.f}, {-220, -90}, {360, 70});
    Button* play = MakeButton(menuPanel, "PlayButton", "PLAY", {0, -520}, {560, 190}, UiTheme::Current().button);
    play->onClick.Add(play, [gmRef] { if (gmRef && !gmRef->Started()) gmRef->StartGame(); });
    GameObject* onboarding = Panel(menuScreen, "Onboarding", true);
    Label(onboarding, "Hint", "Tilt to steer.\nBounce up, away from the gas!", 60, {0.5f, 0.5f}, {0, 200}, {960, 260});
    Button* go = MakeButton(onboarding, "PlayButton", "PLAY", {0, -200}, {560, 190}, UiTheme::Current().button);
    go->onClick.Add(go, [gmRef] { if (gmRef && !gmRef->Started()) gmRef->StartGame(); });
    onboarding->SetActive(false);
    menu->menuUI = menuPanel;
    menu->onboardingUI = onboarding;
    gm->menuUI = menu;

    // In-run HUD.
    GameObject* sessionScreen = Screen(canvas, "SessionUI");
    auto* session = sessionScreen->AddComponent<SessionUI>();
    GameObject* hud = Panel(sessionScreen, "Hud", false);
    session->sessionScore = Label(hud, "Score", "0", 96, {0.5f, 1.f}, {0, -110}, {700, 130});
    session->sessionScore->SetBold(true);
    session->sessionCoins = Label(hud, "Coins", "+0", 54, {0.f, 1.f}, {200, -110}, {320, 80}, gold);
    Button* pause = MakeButton(hud, "PauseButton", "II", {0, 0}, {130, 130}, UiTheme::Current().buttonAlt);
    pause->GetComponent<RectTransform>()->Place({1.f, 1.f}, {1.f, 1.f}, {0.5f, 0.5f}, {-110, -110}, {130, 130});
    pause->onClick.Add(pause, [gmRef] { if (gmRef && !gmRef->dead) gmRef->PauseGame(); });
    hud->SetActive(false);
    session->sessionUI = hud;
    gm->sessionUI = session;

    // Pause with its countdown.
    GameObject* pauseScreen = Screen(canvas, "PauseUI");
    auto* pauseUi = pauseScreen->AddComponent<PauseUI>();
    GameObject* pausePanel = Panel(pauseScreen, "Pause", true);
    Label(pausePanel, "Title", "PAUSED", 100, {0.5f, 0.5f}, {0, 420}, {900, 140}, gold);
    pauseUi->pauseScore = Label(pausePanel, "Score", "0", 80, {0.5f, 0.5f}, {0, 240}, {800, 110});
    pauseUi->pauseHighscore = Label(pausePanel, "Highscore", "0", 54, {0.5f, 0.5f}, {0, 120}, {800, 80});
    pauseUi->pauseCoins = Label(pausePanel, "Coins", "0", 54, {0.5f, 0.5f}, {0, 30}, {800, 80}, gold);
    Button* resume = MakeButton(pausePanel, "ResumeButton", "RESUME", {0, -220}, {560, 180}, UiTheme::Current().button);
    resume->onClick.Add(resume, [gmRef] { if (gmRef) gmRef->UnpauseGame(); });
    pausePanel->SetActive(false);
    GameObject* count = Panel(pauseScreen, "Countdown", false);
    pauseUi->countText = Label(count, "Count", "3", 220, {0.5f, 0.5f}, {0, 0}, {400, 300}, gold);
    count->SetActive(false);
    pauseUi->pauseUI = pausePanel;
    pauseUi->countUI = count;
    gm->pauseUI = pauseUi;

    // The respawn offer.
    GameObject* respawnScreen = Screen(canvas, "RespawnUI");
    auto* respawn = respawnScreen->AddComponent<RespawnUI>();
    GameObject* respawnPanel = Panel(respawnScreen, "Respawn", true);
    Label(respawnPanel, "Title", "CONTINUE?", 96, {0.5f, 0.5f}, {0, 520}, {900, 140}, gold);
    respawn->scoreText = Label(respawnPanel, "Score", "0", 90, {0.5f, 0.5f}, {0, 360}, {800, 120});
    respawn->coinsText = Label(respawnPanel, "Coins", "+0", 56, {0.5f, 0.5f}, {0, 250}, {800, 80}, gold);
    Image* timer = UiBuilder::AddImage(respawnPanel, "Timer", UiTheme::Current().white, Color{1.f, 0.8f, 0.3f, 1.f});
    timer->SetType(ImageType::Filled);
    timer->SetFillMethod(FillMethod::Horizontal);
    timer->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {700, 36});
    respawn->timerImage = timer;
    Ref<RespawnUI> respawnRef(respawn);
    Button* watch = MakeButton(respawnPanel, "RespawnButton", "RESPAWN", {0, -60}, {620, 190}, UiTheme::Current().button);
    watch->onClick.Add(watch, [respawnRef] { if (respawnRef) respawnRef->Respawn(); });
    Button* decline = MakeButton(respawnPanel, "DeclineButton", "NO THANKS", {0, -300}, {520, 150}, UiTheme::Current().buttonAlt);
    decline->onClick.Add(decline, [respawnRef] { if (respawnRef) respawnRef->Decline(); });
    respawnPanel->SetActive(false);
    respawn->respawnUI = respawnPanel;
    gm->respawnUI = respawn;

    // The result screen.
    GameObject* deathScreen = Screen(canvas, "DeathUI");
    auto* death = deathScreen->AddComponent<DeathUI>();
    GameObject* deathPanel = Panel(deathScreen, "Death", true);
    Label(deathPanel, "Title", "GAME OVER", 104, {0.5f, 0.5f}, {0, 480}, {1000, 150}, gold);
    death->scoreText = Label(deathPanel, "Score", "0", 120, {0.5f, 0.5f}, {0, 300}, {800, 160});
    death->coinsText = Label(deathPanel, "Coins", "+0", 64, {0.5f, 0.5f}, {0, 160}, {800, 90}, gold);
    Button* cont = MakeButton(deathPanel, "ContinueButton", "CONTINUE", {0, -160}, {620, 190}, UiTheme::Current().button);
    cont->onClick.Add(cont, [gmRef] { if (gmRef) gmRef->Restart(); });
    deathPanel->SetActive(false);
    death->deathUI = deathPanel;
    gm->deathUI = death;

    canvas->AddComponent<KeyElement>();
}

void BuildJumper(Scene& scene) {
    Art::EnsureBuilt();
    const JumperTuning& tuning = JumperTuning::Default();
    Physics2D::SetGravity({0.f, tuning.gravity});

    BuildAppManagers(scene);
    scene.CreateGameObject("QuestManager")->AddComponent<QuestManager>();

    // Camera rig.
    GameObject* camObject = scene.CreateGameObject("Main Camera");
    camObject->tag = "MainCamera";
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = Art::kCameraSize;
    auto* rig = camObject->AddComponent<JumperCameraMovement>();
    float halfWidth = cam->HalfWidth();
    GameObject* upper = camObject->CreateChild("UpperCameraBound");
    GameObject* lower = camObject->CreateChild("LowerCameraBound");
    GameObject* left = camObject->CreateChild("LeftCameraBound");
    left->transform.SetLocalPosition({-halfWidth, 0.f});
    GameObject* right = camObject->CreateChild("RightCameraBound");
    right->transform.SetLocalPosition({halfWidth, 0.f});
    rig->upperCameraBound = upper;
    rig->lowerCameraBound = lower;
    GameObject* backgroundParent = camObject->CreateChild("BackgroundParent");

    GameObject* generation = scene.CreateGameObject("GenerationParent");
    GameObject* scenery = scene.CreateGameObject("StartingSceneryParent");

    // The gas: its origin is its top edge.
    GameObject* gas = scene.CreateGameObject("Gas");
    gas->tag = "Lava";
    gas->transform.SetPosition({0.f, -7.f});
    auto* gasCollider = gas->AddComponent<BoxCollider2D>();
    gasCollider->SetSize({40.f, 30.f});
    gasCollider->SetOffset({0.f, -15.f - 0.35f});
    gasCollider->SetIsTrigger(true);
    for (int i = 0; i < 3; ++i) {
        GameObject* layer = gas->CreateChild("GasLayer");
        layer->transform.SetLocalPosition({(i - 1) * PlatformArt::kGasWidth * 0.9f, -PlatformArt::kGasHeight / 2.f + 0.3f});
        auto* sr = layer->AddComponent<SpriteRenderer>();
        sr->sprite = Art::Sprite("gas/" + std::to_string(i));
        sr->sortingOrder = GasOrder;
        GameObject* body = gas->CreateChild("GasBody");
        body->transform.SetLocalPosition({(i - 1) * PlatformArt::kGasWidth * 0.9f, -PlatformArt::kGasHeight - 6.f});
        auto* fill = body->AddComponent<SpriteRenderer>();
        fill->sprite = Art::Sprite("gas/" + std::to_string(i));
        fill->SetSize({PlatformArt::kGasWidth, 16.f});
        fill->sortingOrder = GasOrder - 1;
    }

    // The character.
    GameObject* playerObject = scene.CreateGameObject("Player");
    playerObject->tag = "Player";
    playerObject->transform.SetPosition({0.f, PlayerStartY});
    auto* rb = playerObject->AddComponent<Rigidbody2D>();
    rb->SetMass(tuning.playerMass);
    rb->SetFreezeRotation(true);
    auto* body = playerObject->AddComponent<BoxCollider2D>();
    body->SetSize({0.62f, 0.8f});
    body->SetIsTrigger(true);
    auto* sr = playerObject->AddComponent<SpriteRenderer>();
    sr->sprite = Art::Sprite("dog/0/idle0");
    sr->sortingOrder = PlayerOrder;
    playerObject->AddComponent<Animator>()->SetController(Art::SkinController(0));
    auto* player = playerObject->AddComponent<JumperPlayerController>();
    FillPlayer(*player);
    GameObject* feet = playerObject->CreateChild("Feet");
    feet->transform.SetLocalPosition({0.f, -0.42f});
    auto* feetCollider = feet->AddComponent<BoxCollider2D>();
    feetCollider->SetSize({0.5f, 0.12f});
    feetCollider->SetFriction(0.f);
    feet->AddComponent<PlayerFeet>()->player = playerObject;
    player->feetCollider = feetCollider;
    GameObject* magnetObject = playerObject->CreateChild("Magnet");
    auto* magnet = magnetObject->AddComponent<Magnet>();
    auto* waves = magnetObject->AddComponent<ParticleSystem>();
    waves->sprite = Art::Sprite("fxRing");
    waves->main.playOnAwake = false;
    waves->main.startSpeed = MinMax(0.f);
    waves->main.startLifetime = MinMax(0.4f);
    waves->main.startSize = MinMax(0.6f);
    waves->overLifetime.endSize = 4.f;
    waves->overLifetime.endColor = Color{1.f, 1.f, 1.f, 0.f};
    waves->emission.rateOverTime = 6.f;
    waves->sortingOrder = EffectOrder;
    magnet->particles = waves;
    GameObject* shield = playerObject->CreateChild("Shield");
    auto* shieldSprite = shield->AddComponent<SpriteRenderer>();
    shieldSprite->sprite = Art::Sprite("shieldBubble");
    shieldSprite->sortingOrder = PlayerOrder + 1;
    shield->SetActive(false);
    player->shieldObject = shield;
    auto dust = [&](const char* name, bool loop, int burst) {
        GameObject* d = playerObject->CreateChild(name);
        d->transform.SetLocalPosition({0.f, -0.45f});
        auto* ps = d->AddComponent<ParticleSystem>();
        ps->sprite = Art::Sprite("fxPuff");
        ps->main.playOnAwake = false;
        ps->main.loop = loop;
        ps->main.duration = loop ? 1.f : 0.3f;
        ps->main.startLifetime = MinMax(0.25f, 0.45f);
        ps->main.startSpeed = MinMax(0.3f, 1.f);
        ps->main.startSize = MinMax(0.12f, 0.22f);
        ps->main.startColor = Color{1.f, 1.f, 1.f, 0.8f};
        ps->emission.rateOverTime = loop ? 14.f : 0.f;
        if (burst) ps->emission.bursts.push_back({0.f, burst});
        ps->shape.direction = 90.f;
        ps->shape.angle = 70.f;
        ps->overLifetime.endColor = Color{1.f, 1.f, 1.f, 0.f};
        ps->sortingOrder = EffectOrder;
        return ps;
    };
    player->walkDustParticle = dust("WalkDust", true, 0);
    player->landDustParticle = dust("LandDust", false, 6);
    player->leftCameraBound = left;
    player->rightCameraBound = right;
    player->cameraScript = rig;
    rig->player = playerObject;

    // The run manager.
    GameObject* gmObject = scene.CreateGameObject("GameManager");
    auto* gm = gmObject->AddComponent<JumperGameManager>();
    gm->gas = gas;
    gm->upperCameraBound = upper;
    gm->lowerCameraBound = lower;
    gm->leftCameraBound = left;
    gm->rightCameraBound = right;
    gm->generationParent = generation;
    gm->startingSceneryParent = scenery;
    gm->backgroundParent = backgroundParent;
    FillGenerator(*gm, tuning);
    BuildScreens(scene, gm);
}

}  // namespace

void RegisterJumperScene() { SceneManager::RegisterScene("JumperScene", BuildJumper); }
