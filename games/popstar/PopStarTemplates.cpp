// The pop-star views and pieces, laid out on the 720 x 1280 reference screen: the HUD with its
// 10 x 10 grid at the 68 x 72 pitch, the start screen, the pause dialog, the tutorial overlay, and
// the object templates of the stars and their effects. The mascot's clips are in the clip table
// registered here.
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/AnimationPlayer.h"
#include "framework/ReferenceCollector.h"
#include "framework/UIParticleSystem.h"
#include "games/popstar/PopStarScreenFit.h"
#include "games/popstar/UIPopStar.h"
#include "games/popstar/UIPopStarGuide.h"
#include "games/popstar/UIPopStarInit.h"
#include "sdk/core/JQEntrance.h"
#include "sdk/extends/JQExtendsEntrance.h"
#include "sdk/extends/JQNewcomerWelfareEntrance.h"

#include <memory>
#include <string>
#include <vector>

namespace games {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// An empty sprite name stays empty instead of becoming the bare folder path. Raycasts are off
// unless asked for, so a decorative picture does not take taps meant for what lies under it.
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size = {},
                    bool taps = false) {
    auto* object = engine::ui::MakeImage(parent, name, sprite.empty() ? "" : "Texture/PopStar/" + sprite, position, size);
    object->GetComponent<engine::Image>()->SetRaycastTarget(taps);
    return object;
}

// A plain coloured rectangle without a sprite. The caller has to decide about taps: the grid's
// edges let them through, while the entrances and the privacy page take them.
GameObject* Panel(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color, bool taps) {
    auto* object = engine::ui::MakeImage(parent, name, "", position, size);
    auto* image = object->GetComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(taps);
    return object;
}

// Returns the text component, not its object, so callers that register a label go through
// GetGameObject(). Labels take no raycasts, which keeps a caption from standing between a tap and
// its button.
engine::Text* Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                    const std::string& text = {}, Color color = Color::white()) {
    auto* object = engine::ui::MakeText(parent, name, position, size, fontSize, text);
    auto* label = object->GetComponent<engine::Text>();
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// Fills its parent. With taps on, it also stops touches from reaching whatever lies behind it.
GameObject* Stretched(GameObject* parent, const std::string& name, Color color, bool taps) {
    auto* object = engine::ui::MakeStretched(parent, name);
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(taps);
    return object;
}

// A small burst of particles drawn inside the view.
void Particles(GameObject* parent, const std::string& name, Color color, int count, float speed, float size) {
    auto* object = engine::ui::MakeRect(parent, name, {}, {10, 10});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->main.loop = false;
    system->main.duration = 0.5f;
    // A little shorter than the system's 0.5 s, and than the 0.5 s after which PopStarRedBurst
    // goes back to its pool.
    system->main.startLifetime = 0.45f;
    // Speeds spread between half and full: 3000 gives 1500 to 3000, so the particles do not travel
    // as one ring.
    system->main.startSpeed = engine::MinMaxCurve(speed * 0.5f, speed);
    system->main.startSize = size;
    system->main.startColor = engine::MinMaxGradient(color);
    // No steady stream: everything comes from the one burst below, whose equal minimum and maximum
    // make the number exact.
    system->emission.rateOverTime = 0;
    system->emission.bursts.push_back({});
    system->emission.bursts.back().minCount = count;
    system->emission.bursts.back().maxCount = count;
    system->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    system->shape.radius = 10;
    auto* drawn = object->AddComponent<fw::UIParticleSystem>();
    drawn->SetRaycastTarget(false);
}

// ---- pieces

GameObject* BuildBubble() {
    // The root has no parent because it is a template to be copied. Its 68 x 72 size equals the
    // grid's pitch, so neighbouring stars touch without a gap or an overlap.
    auto* root = engine::ui::MakeRect(nullptr, "Bubble", {}, {68, 72});
    // Made directly because Picture would put Texture/PopStar/ before the sprite's name, and the
    // stars lie in another folder.
    auto* icon = engine::ui::MakeImage(root, "Icon", "Texture/PopStar_Bubble_L/bubble1", {}, {68, 72});
    icon->GetComponent<engine::Image>()->SetRaycastTarget(true);
    // Box and Sign come after the icon, so they are drawn over it; as they take no raycasts, the
    // icon still gets the tap. Both start hidden.
    Picture(root, "Box", "bubble_box", {}, {68, 72})->SetActive(false);
    Picture(root, "Sign", "bubble_sign", {}, {68, 72})->SetActive(false);
    return root;
}

GameObject* BuildBoom() {
    auto* root = engine::ui::MakeRect(nullptr, "boom", {}, {200, 200});
    // Larger than its root on purpose of reach: 340 is five cells of 68 across, centred on the
    // point given to PopStarBoom::Init.
    Picture(root, "Blast", "effect_boom", {}, {340, 340});
    // PopStarBoom scales the particle systems of its copy by 0.1, so these numbers are ten times
    // too large by design: size 160 comes to 16 and speed 3000 to 300.
    Particles(root, "Sparks", {1, 0.6f, 0.2f, 1}, 30, 3000, 160);
    return root;
}

GameObject* BuildLink() {
    auto* root = engine::ui::MakeRect(nullptr, "link", {}, {40, 40});
    // No particle system here, so ScaleParticles finds nothing to change in a link's copy. The
    // flight moves the root, and the spark rides along.
    Picture(root, "Spark", "effect_link", {}, {40, 40});
    return root;
}

GameObject* BuildRedBurst() {
    auto* root = engine::ui::MakeRect(nullptr, "RedBurst", {}, {100, 100});
    // In the order of the colour index. The children are named "0" to "4", and PopStarRedBurst
    // finds them by these names, so a further colour needs an entry here and a longer loop in both
    // places.
    const Color colors[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 1, 1}, {0.35f, 0.85f, 0.35f, 1}, {1, 0.85f, 0.25f, 1}, {0.75f, 0.4f, 0.95f, 1}};
    for (int i = 0; i < 5; ++i) Particles(root, std::to_string(i), colors[i], 12, 2500, 120);
    return root;
}

GameObject* BuildPoints() {
    auto* root = engine::ui::MakeRect(nullptr, "EliminationEffAndIntegral", {}, {40, 40});
    // PopStarEliminationEffAndIntegral looks up "Star" under the root and "AddText" under the
    // star. With the text as a child of the star, moving the star carries the number too; the "+5"
    // is replaced in Init.
    auto* star = engine::ui::MakeImage(root, "Star", "Texture/PopStar_Bubble_L/star1", {}, {40, 40});
    star->GetComponent<engine::Image>()->SetRaycastTarget(false);
    Label(star, "AddText", {0, 34}, {120, 36}, 26, "+5");
    return root;
}

// ---- the HUD

GameObject* PropButton(GameObject* root, fw::ReferenceCollector* refs, const std::string& key, const std::string& sprite,
                       const std::string& stockKey, float x) {
    // The key is both the object's name and its key in the collector, so it has to differ for each
    // prop.
    auto* button = Picture(root, key, sprite, {x, 330}, {120, 120}, true);
    auto* stock = Label(button, stockKey, {40, -42}, {60, 40}, 30, "3", {1, 0.95f, 0.5f, 1});
    auto* tvBg = engine::ui::MakeRect(button, "TvBg", {38, 40}, {48, 40});
    // Only the inner picture is hidden; its holder TvBg stays active, so showing Tv alone is
    // enough to bring up the badge.
    Picture(tvBg, "Tv", "icon_tv", {}, {48, 40})->SetActive(false);
    refs->Add(key, button);
    refs->Add(stockKey, stock->GetGameObject());
    return button;
}

// Siblings are drawn in the order they are built, so the praise, banner, score panel and flash
// come after the grid and lie over the stars. An object the view must find by key has to be added
// to the collector here.
GameObject* BuildHud() {
    auto* root = engine::ui::MakeCanvasRoot("UIPopStar");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    // Positions count from the screen's centre: at x -300 with a width of 80 the button spans -340
    // to -260, inside the left edge at -360.
    refs->Add("PauseBtn", Picture(root, "PauseBtn", "btn_pause", {-300, 580}, {80, 80}, true));
    auto* top = engine::ui::MakeRect(root, "Top", {0, 575}, {720, 100});
    // The names ending in "(1)" are fixed captions. Only the value beside such a caption is
    // registered, so the view changes the number and leaves the caption alone.
    Label(top, "LvTxt (1)", {-170, 22}, {150, 36}, 26, "LV", {0.8f, 0.85f, 1, 1});
    refs->Add("LvTxt", Label(top, "LvTxt", {-170, -20}, {150, 60}, 36, "1")->GetGameObject());
    Label(top, "GoalTxt (1)", {10, 22}, {200, 36}, 26, "Goal", {0.8f, 0.85f, 1, 1});
    refs->Add("GoalTxt", Label(top, "GoalTxt", {10, -20}, {220, 60}, 36, "1000")->GetGameObject());
    auto* coin = Picture(root, "Coin", "currency_bg", {235, 580}, {220, 64});
    Picture(coin, "Icon", "icon_coin", {-80, 0}, {56, 56});
    refs->Add("coinText", Label(coin, "coinText", {25, 0}, {150, 50}, 30, "0")->GetGameObject());
    auto* score = engine::ui::MakeRect(root, "ScoreBar", {0, 470}, {400, 110});
    Label(score, "NowTxt (1)", {0, 32}, {300, 36}, 26, "Now", {0.8f, 0.85f, 1, 1});
    refs->Add("NowTxt", Label(score, "NowTxt", {0, -20}, {360, 84}, 56, "0", {1, 0.92f, 0.35f, 1})->GetGameObject());
    // The props are 120 wide and 200 apart, which leaves 80 between them.
    PropButton(root, refs, "BombBtn", "btn_bomb", "BombTxt", -200);
    PropButton(root, refs, "RefreshBtn", "btn_refresh", "RefreshTxt", 0);
    PropButton(root, refs, "BrushBtn", "btn_brush", "BrushTxt", 200);
    // The slot machine's entrance, shown while the slot's switch is on.
    auto* slot = engine::ui::MakeImage(root, "SlotEntrance", "Texture/SDK/entrance_slot", {-290, 470}, {96, 96});
    // Built with MakeImage because its picture lies outside the folder that Picture adds.
    slot->AddComponent<engine::Button>();
    slot->AddComponent<sdk::JQEntrance>()->sceneType = sdk::SceneType::Slot;
    // The scratch card's entrance beside it, shown while the scratch card's switch is on.
    auto* scratch = engine::ui::MakeImage(root, "ScratchEntrance", "Texture/SDK/entrance_scratch", {-170, 470}, {96, 96});
    scratch->AddComponent<engine::Button>();
    scratch->AddComponent<sdk::JQEntrance>()->sceneType = sdk::SceneType::ScratchCard;
    // Anchors of the tutorial's texts, above the props: bomb, refresh, brush, full-screen clear.
    // The texts sit between the props and the grid, within the screen's width.
    const float anchorX[] = {-80, 0, 80, 80};
    // Empty rects that only mark places. The x values stay within 80 of the centre because a text
    // box 560 wide, centred at 80, ends at 360, the screen's edge.
    for (int i = 0; i < 4; ++i) refs->Add("poss" + std::to_string(i), engine::ui::MakeRect(root, "poss" + std::to_string(i), {anchorX[i], 140}, {10, 10}));
    // The SDK's entrances; each shows only while its feature is switched on.
    auto entrance = [root, refs](const std::string& key, const std::string& label, float x) {
        // At y 215 and 90 high, an entrance spans 170 to 260: below the props, which end at 270,
        // and above the top row of stars, which ends at 124.
        auto* button = Panel(root, key, {x, 215}, {90, 90}, {0.98f, 0.62f, 0.16f, 1}, true);
        Label(button, "Text", {}, {90, 40}, 20, label);
        refs->Add(key, button);
        return button;
    };
    entrance("sdkBtns0", "Daily", -270)->AddComponent<sdk::JQDailyBonusEntrance>();
    entrance("sdkBtns1", "Invite", -90)->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::OldInvited>>();
    entrance("sdkBtns2", "Wheel", 90)->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::NewLuckyWheel>>();
    entrance("sdkBtns3", "Gift", 270)->AddComponent<sdk::JQNewcomerWelfareEntrance>();
    // The last two entrances reuse places: this one lies on sdkBtns3 and the pool's on sdkBtns0.
    // When both of a pair are shown, the later one is on top.
    entrance("sdkBtn", "Mall", 270)->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::PointsMall>>();
    entrance("BonusPoolEntrance", "Pool", -270)->AddComponent<sdk::JQBonusPoolEntrance>();
    // The grid: star (0, 0) at the lower left, (9, 9) at the upper right.
    // Framed by four thin edges rather than a tinted panel: a see-through panel this size is blended
    // pixel by pixel on every frame, the costliest single picture of a busy frame.
    auto* board = engine::ui::MakeRect(root, "Board", {0, -236}, {700, 740});
    const Color edge{0.45f, 0.55f, 0.95f, 0.8f};
    Panel(board, "Top", {0, 368}, {700, 4}, edge, false);
    Panel(board, "Bottom", {0, -368}, {700, 4}, edge, false);
    Panel(board, "Left", {-348, 0}, {4, 740}, edge, false);
    Panel(board, "Right", {348, 0}, {4, 740}, edge, false);
    // The container's origin is the centre of star (0, 0), so cell (x, y) lies at (68x, 72y)
    // inside it. Star (9, 9) is at (612, 648), which is (306, 88) on the screen. Moving this point
    // means moving the frame too.
    refs->Add("BubbleParent", engine::ui::MakeRect(root, "BubbleParent", {-306, -560}, {0, 0}));
    // Praise: "Cool", "Nice", "Crazy".
    auto* tips = engine::ui::MakeRect(root, "Tipss", {0, -150}, {10, 10});
    const char* praise[] = {"Cool!", "Nice!", "Crazy!"};
    for (int i = 0; i < 3; ++i) {
        // All three share one place, at y 108 on the screen once the holder's -150 is added. They
        // start hidden, and only their holder is registered, so a single praise is picked by its
        // child name.
        auto* tip = engine::ui::MakeRect(tips, std::to_string(i), {0, 258}, {560, 170});
        // The green part falls from 0.85 through 0.65 to 0.45, so the text turns from yellow to
        // orange as the praise grows.
        Label(tip, "Text", {}, {560, 170}, 96, praise[i], {1, 0.85f - 0.2f * static_cast<float>(i), 0.3f, 1});
        tip->SetActive(false);
    }
    refs->Add("Tipss", tips);
    // The new-level banner.
    auto* banner = engine::ui::MakeRect(root, "NewLevel", {0, 0}, {600, 300});
    auto* bannerBg = Picture(banner, "Bg", "panel_new_level", {}, {600, 300});
    auto* title = engine::ui::MakeRect(bannerBg, "Title", {0, 100}, {500, 60});
    Label(title, "NewLevelTxt", {}, {500, 60}, 44, "New level", {1, 0.92f, 0.35f, 1});
    Label(bannerBg, "Level (1)", {-120, 10}, {200, 50}, 34, "Level:");
    Label(bannerBg, "Level", {80, 10}, {200, 50}, 40, "1");
    Label(bannerBg, "Core (1)", {-120, -60}, {200, 50}, 34, "Goal");
    Label(bannerBg, "Core", {80, -60}, {200, 50}, 40, "1000");
    banner->SetActive(false);
    // Only the banner has a key. Its level and goal texts are reached through it, so their names
    // and nesting matter.
    refs->Add("NewLevel", banner);
    // The mascot, right of the score.
    auto* mascot = engine::ui::MakeRect(root, "armature", {275, 450}, {120, 120});
    auto* skeleton = mascot->AddComponent<engine::SkeletonAnimation>();
    // Must be the same name that RegisterMascot gives its clips; the start screen uses it as well.
    skeleton->skeletonDataName = "PopStarMascot";
    skeleton->placeholderSize = {120, 120};
    refs->Add("armature", mascot);
    // Fireworks of a passed level.
    auto* fireworks = engine::ui::MakeRect(root, "firework", {0, 250}, {10, 10});
    // Both bursts start from the same point and differ only in colour.
    Particles(fireworks, "Left", {1, 0.8f, 0.3f, 1}, 40, 4000, 80);
    Particles(fireworks, "Right", {0.4f, 0.8f, 1, 1}, 40, 4000, 80);
    fireworks->SetActive(false);
    refs->Add("firework", fireworks);
    // The score panel: stars left and bonus, or goal and score with Again.
    auto* panel = Picture(root, "Score", "panel_score", {0, -120}, {600, 520}, true);
    const Color ink{0.35f, 0.22f, 0.12f, 1};
    Label(panel, "Count", {0, 90}, {540, 60}, 38, "", ink);
    Label(panel, "Score", {0, 10}, {540, 60}, 38, "", ink);
    auto* next = Picture(panel, "NextGameBtn", "btn_next", {0, -150}, {260, 90}, true);
    refs->Add("nextText", Label(next, "Text", {}, {240, 80}, 38, "Next")->GetGameObject());
    refs->Add("NextGameBtn", next);
    // Sits exactly where NextGameBtn is and is built after it, so it lies on top. Both are active
    // in the template, so the view has to hide the one it does not need.
    auto* again = Picture(panel, "AgainBtn", "btn_again", {0, -150}, {260, 90}, true);
    Label(again, "Text", {}, {240, 80}, 38, "Again");
    refs->Add("AgainBtn", again);
    panel->SetActive(false);
    refs->Add("Score", panel);
    // The flash on the score text as the points stars arrive.
    auto* flash = Picture(root, "eff", "effect_flash1", {0, 450}, {90, 56});
    auto* frames = flash->AddComponent<fw::AnimationPlayer>();
    // The files are numbered from 1, and the order of adding is the order of the frames.
    for (int i = 1; i <= 5; ++i) {
        frames->sprit_arr.push_back(engine::Resources::Load<engine::Sprite>("Texture/PopStar/effect_flash" + std::to_string(i)));
    }
    frames->frame_number = 24;
    frames->isInitialSize = true;
    flash->SetActive(false);
    refs->Add("eff", flash);
    // Added once the collector holds all of its entries, so the view does not meet a half-filled
    // one.
    root->AddComponent<UIPopStar>();
    // Comes after the view component: PopStarScreenFit::Awake looks for an fw::UI on the same
    // object and sets no delegate when there is none.
    root->AddComponent<PopStarScreenFit>();
    return root;
}

// ---- start screen

GameObject* Switch(GameObject* parent, fw::ReferenceCollector* refs, const std::string& key, const std::string& sprite, Vector2 at) {
    auto* button = Picture(parent, key, sprite, at, {100, 100}, true);
    // The off mark covers the button at full size but takes no taps, so the switch can be pressed
    // in either state. It starts hidden, which shows the switch as on.
    Picture(button, "False", "mark_off", {}, {100, 100})->SetActive(false);
    refs->Add(key, button);
    return button;
}

GameObject* BuildStart() {
    auto* root = engine::ui::MakeCanvasRoot("UIPopStarInit");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    // Takes taps over the whole screen, so nothing behind the start screen can be touched.
    auto* bg = Stretched(root, "Bg", {0.1f, 0.12f, 0.32f, 1}, true);
    auto* stage = engine::ui::MakeStretched(bg, "Root");
    Picture(stage, "Logo", "logo", {0, 330}, {360, 140});
    auto* mascot = engine::ui::MakeRect(stage, "armature", {0, 80}, {260, 260});
    auto* skeleton = mascot->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataName = "PopStarMascot";
    skeleton->placeholderSize = {260, 260};
    refs->Add("armature", mascot);
    auto* play = Picture(stage, "PlayBtn", "btn_play", {0, -200}, {360, 120}, true);
    Label(play, "Text", {}, {340, 100}, 48, "Play");
    refs->Add("PlayBtn", play);
    auto* home = Picture(stage, "homeBtn", "btn_home", {0, -440}, {360, 100}, true);
    refs->Add("HomeTxt", Label(home, "HomeTxt", {}, {340, 90}, 40, "Home")->GetGameObject());
    refs->Add("homeBtn", home);
    auto* coin = Picture(stage, "Coin", "currency_bg", {-220, 580}, {220, 64});
    Picture(coin, "Icon", "icon_coin", {-80, 0}, {56, 56});
    refs->Add("CoinTxt", Label(coin, "CoinTxt", {25, 0}, {150, 50}, 30, "0")->GetGameObject());
    // This key stands for the whole coin group, picture included, while CoinTxt above is just the
    // number.
    refs->Add("CashTxt", coin);
    refs->Add("SetBtn", Picture(stage, "SetBtn", "btn_set", {300, 580}, {80, 80}, true));
    Switch(stage, refs, "SoundBtn", "btn_sound", {300, 470});
    Switch(stage, refs, "VibrationBtn", "btn_vibration", {300, 360});
    auto* language = engine::ui::MakeDropdown(stage, "LanguageBtn", {"EN"}, {-260, 470}, {160, 70});
    refs->Add("LanguageBtn", language);
    // An empty, hidden rect, there so that the key Languages leads to an object; Language below is
    // likewise empty.
    auto* languages = engine::ui::MakeRect(stage, "Languages", {0, 0}, {10, 10});
    languages->SetActive(false);
    refs->Add("Languages", languages);
    refs->Add("Language", engine::ui::MakeRect(stage, "Language", {}, {10, 10}));
    refs->Add("LanguageTxt", Label(stage, "LanguageTxt", {-260, 400}, {160, 40}, 24, "")->GetGameObject());
    // A child of the root and not of the stage, and built after it, so the page covers the start
    // screen's buttons. It takes taps, which keeps them from reaching those buttons.
    auto* privacy = Panel(root, "PrivacyPolicyView", {}, {620, 900}, {1, 1, 1, 0.96f}, true);
    Label(privacy, "Text", {0, 60}, {560, 700}, 26, "Privacy policy", {0.1f, 0.1f, 0.1f, 1});
    refs->Add("PPVCloseBtn", Picture(privacy, "PPVCloseBtn", "btn_close", {270, 410}, {72, 72}, true));
    privacy->SetActive(false);
    refs->Add("PrivacyPolicyView", privacy);
    root->AddComponent<UIPopStarInit>();
    root->AddComponent<PopStarScreenFit>();
    return root;
}

// ---- pause dialog

GameObject* BuildPause() {
    auto* root = engine::ui::MakeCanvasRoot("UIPopStarPause");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    auto* panel = Picture(root, "Panel", "panel_pause", {0, 0}, {600, 680}, true);
    refs->Add("TitleTxt", Label(panel, "TitleTxt", {0, 260}, {420, 80}, 48, "PAUSE", {0.35f, 0.22f, 0.12f, 1})->GetGameObject());
    refs->Add("CloseBtn", Picture(panel, "CloseBtn", "btn_close", {260, 300}, {72, 72}, true));
    // The three buttons are 100 high and 130 apart, at 120, -10 and -140, which leaves 30 between
    // them.
    auto* resume = Picture(panel, "ContinueBtn", "btn_continue", {0, 120}, {360, 100}, true);
    refs->Add("ContinueTxt", Label(resume, "ContinueTxt", {}, {340, 90}, 40, "CONTINUE")->GetGameObject());
    refs->Add("ContinueBtn", resume);
    auto* home = Picture(panel, "HomeBtn", "btn_home", {0, -10}, {360, 100}, true);
    Label(home, "Text", {}, {340, 90}, 40, "Menu");
    refs->Add("HomeBtn", home);
    // Names and captions differ here: AgainBtn reads "Home", while HomeBtn above reads "Menu".
    // Wire the actions by key, not by caption.
    auto* leave = Picture(panel, "AgainBtn", "btn_again", {0, -140}, {360, 100}, true);
    refs->Add("AgainTxt", Label(leave, "AgainTxt", {}, {340, 90}, 40, "Home")->GetGameObject());
    refs->Add("AgainBtn", leave);
    Switch(panel, refs, "SoundBtn", "btn_sound", {-90, -260});
    Switch(panel, refs, "VibrationBtn", "btn_vibration", {90, -260});
    root->AddComponent<UIPopStarPause>();
    root->AddComponent<PopStarScreenFit>();
    return root;
}

// ---- tutorial overlay

GameObject* BuildGuide() {
    auto* root = engine::ui::MakeCanvasRoot("UIPopStarGuide");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    // Built first, so the text boxes and the hand are drawn over the dimming and stay bright.
    auto* dim = engine::ui::MakeStretched(root, "mask");
    auto* cutout = dim->AddComponent<engine::CutoutImage>();
    cutout->SetColor({0, 0, 0, 0.65f});
    refs->Add("mask", dim);
    for (int i = 1; i <= 2; ++i) {
        // The numbering starts at 1, giving the keys pos1, des1, pos2 and des2. The box starts
        // hidden, and its text is inset by 20 at the sides and 7 above and below.
        auto* box = Picture(root, "pos" + std::to_string(i), "talk_bg", {}, {560, 130});
        refs->Add("des" + std::to_string(i), Label(box, "des", {}, {520, 116}, 30, "", {0.15f, 0.15f, 0.2f, 1})->GetGameObject());
        box->SetActive(false);
        refs->Add("pos" + std::to_string(i), box);
    }
    auto* hand = Picture(root, "hand", "hand", {}, {80, 96});
    // Held by its fingertip (its upper-left corner): placed just below and right of a target, it
    // points at it and leaves it in view.
    hand->GetComponent<engine::RectTransform>()->SetPivot({0.1f, 0.9f});
    // A canvas of its own with overridden sorting lets the hand be ordered apart from the rest of
    // the overlay.
    auto* handCanvas = hand->AddComponent<engine::Canvas>();
    handCanvas->SetOverrideSorting(true);
    refs->Add("hand", hand);
    root->AddComponent<UIPopStarGuide>();
    root->AddComponent<PopStarScreenFit>();
    return root;
}

// Runs ahead of each template's build, so the clips are known before a mascot exists. It can run
// many times, and each time it registers the same names with the same values.
void RegisterMascot() {
    using engine::skeleton::AnimationInfo;
    using engine::skeleton::SkeletonData;
    SkeletonData::Register("PopStarMascot", "come_in", AnimationInfo{0.8f, 1, {}});
    SkeletonData::Register("PopStarMascot", "idle", AnimationInfo{2.0f, 0, {}});
    SkeletonData::Register("PopStarMascot", "look_around", AnimationInfo{1.6f, 1, {}});
    SkeletonData::Register("PopStarMascot", "laugh", AnimationInfo{1.0f, 1, {}});
    SkeletonData::Register("PopStarMascot", "achieve_goals", AnimationInfo{1.2f, 0, {}});
    SkeletonData::Register("PopStarMascot", "title", AnimationInfo{1.0f, 1, {}});
    SkeletonData::Register("PopStarMascot", "title_xunhuan", AnimationInfo{2.0f, 0, {}});
}

// Filled while the program's static objects are set up, without a call from elsewhere. Nothing
// refers to this variable by name, so the object file itself has to be linked in. The unique_ptrs
// keep each registration at a fixed address while the vector grows, and alive until the program
// ends.
const std::vector<std::unique_ptr<engine::TemplateRegistration>> registrations = [] {
    std::vector<std::unique_ptr<engine::TemplateRegistration>> all;
    auto add = [&all](const std::string& path, GameObject* (*build)()) {
        // Hands over a function instead of a finished object. build is a plain function pointer
        // copied into the lambda, so it stays valid after add has returned.
        all.push_back(std::make_unique<engine::TemplateRegistration>(path, [build] {
            RegisterMascot();
            return build();
        }));
    };
    add("UI/PopStar/UIPopStar", BuildHud);
    add("UI/PopStar/UIPopStarInit", BuildStart);
    add("UI/PopStar/UIPopStarPause", BuildPause);
    add("UI/PopStar/UIPopStarGuide", BuildGuide);
    add("Prefabs/PopStar/Bubble", BuildBubble);
    // The last parts of this path and the three below are the names the effects pass to
    // PopStarCopy, so both sides have to change together.
    add("Prefabs/PopStar/boom", BuildBoom);
    add("Prefabs/PopStar/link", BuildLink);
    add("Prefabs/PopStar/RedBurst", BuildRedBurst);
    add("Prefabs/PopStar/EliminationEffAndIntegral", BuildPoints);
    return all;
}();

}  // namespace
} // namespace games
