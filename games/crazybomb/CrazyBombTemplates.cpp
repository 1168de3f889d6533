// The crazy-bomb game's views and pieces, laid out on the 720 x 1280 reference screen (canvas units,
// 100 to a world unit: the bubbles' colliders are bodies of 0.42 m).
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "framework/UIParticleSystem.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ReferenceCollector.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/crazybomb/GuidelinesComponent.h"
#include "games/crazybomb/UICrazyInit.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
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

// Prefix that Picture puts before its sprite names. Sprites from another folder, such as the
// bubble's icon, have to go through MakeImage directly.
const std::string kSprites = "Texture/CrazyBomb/";

// An empty sprite name stays empty instead of turning into the bare folder path. Pass false for
// `taps` on decoration: a picture lying over a button would otherwise take the tap meant for the
// button.
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size,
                    bool taps) {
    auto* object = engine::ui::MakeImage(parent, name, sprite.empty() ? "" : kSprites + sprite, position, size);
    object->GetComponent<engine::Image>()->SetRaycastTarget(taps);
    return object;
}

// A flat coloured rectangle without a sprite. With `taps` set it also catches the taps that fall
// on it, which is how a panel shields what lies beneath.
GameObject* Panel(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color, bool taps) {
    auto* object = engine::ui::MakeImage(parent, name, "", position, size);
    auto* image = object->GetComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(taps);
    return object;
}

// Labels do not take taps, so a caption on a button leaves the whole button tappable. The result
// is the text component; callers that register it must ask for its game object.
engine::Text* Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                    const std::string& text = {}, Color color = Color::white()) {
    auto* object = engine::ui::MakeText(parent, name, position, size, fontSize, text);
    auto* label = object->GetComponent<engine::Text>();
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// One particle emitter drawn inside the view (so that it sorts with the jar's pieces, never over
// the views above). The pooled effects are shrunk to their particle scale once they are built, so
// their emitters are laid out at the inverse of that scale.
struct Emitter {
    Color birth, death;   // colour at birth and at death, blended over the particle's life
    int burst = 0;        // particles at once; 0: a stream of `rate` a second
    float rate = 0;
    float speedMin = 0, speedMax = 0, sizeMin = 1, sizeMax = 1, life = 0.5f, radius = 0;
    float gravity = 0;    // times 9.81 units a second squared, down the view
    bool loop = false;
    float duration = 0.5f;
    float delay = 0;      // seconds before the first particle
};

GameObject* Particles(GameObject* parent, const std::string& name, const Emitter& e) {
    auto* object = engine::ui::MakeRect(parent, name, {}, {10, 10});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->main.loop = e.loop;
    system->main.duration = e.duration;
    // Lifetimes are spread over the top 30 percent, so that particles born together do not vanish
    // together: a life of 0.7 s gives 0.49 to 0.7 s.
    system->main.startLifetime = engine::MinMaxCurve(e.life * 0.7f, e.life);
    system->main.startSpeed = engine::MinMaxCurve(e.speedMin, e.speedMax);
    system->main.startSize = engine::MinMaxCurve(e.sizeMin, e.sizeMax);
    system->main.startRotation = engine::MinMaxCurve(0, 360);
    system->main.gravityModifier = e.gravity;
    system->main.startDelay = e.delay;
    // The rate is applied even when there is a burst. An emitter that should only burst must leave
    // its rate at 0.
    system->emission.rateOverTime = e.rate;
    if (e.burst > 0) {
        engine::ParticleBurst burst;
        // Equal bounds make the burst's count exact instead of random.
        burst.minCount = burst.maxCount = e.burst;
        system->emission.bursts.push_back(burst);
    }
    system->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    system->shape.radius = e.radius;
    system->colorOverLifetime.enabled = true;
    // Two keys, birth colour at time 0 and death colour at time 1, with a straight blend between
    // them.
    system->colorOverLifetime.color = engine::MinMaxGradient(engine::Gradient{{{e.birth, 0}, {e.death, 1}}});
    system->sizeOverLifetime.enabled = true;
    // Particles shrink evenly to a fifth of their starting size: one born at 620 ends at 124.
    system->sizeOverLifetime.size = engine::MinMaxCurve(1, engine::AnimationCurve::Linear(0, 1, 1, 0.2f));
    auto* drawn = object->AddComponent<fw::UIParticleSystem>();
    drawn->particleSprite = engine::Resources::Load<engine::Sprite>(kSprites + "particle_dot");
    drawn->SetRaycastTarget(false);
    return object;
}

// The same colour at zero alpha. Used as a death colour it lets a particle fade out without
// drifting towards another hue.
Color Faded(Color c) { return {c.r, c.g, c.b, 0}; }

// The jar's walls reach far above the screen, so that no bubble jolted upward can leave the jar.
constexpr float kJarTop = 1400;
// Height of the jar's floor, measured from the screen's centre. It lies 170 units above the lower
// edge at -640 and clears the prop buttons, whose tops are at -565 + 60 = -505.
constexpr float kJarFloor = -470;

// The four props differ in name, sprite and x alone; their height and their children are the same,
// so code can treat them alike. The badge sits at the upper right corner, the count at the lower
// right.
GameObject* PropButton(GameObject* root, const std::string& name, const std::string& sprite, float x) {
    auto* button = Picture(root, name, sprite, {x, -565}, {120, 120}, true);
    auto* badge = engine::ui::MakeRect(button, "TvBg", {40, 40}, {48, 40});
    Picture(badge, "Tv", "icon_tv", {0, 0}, {48, 40}, false);
    // Made before the label so that it is drawn behind the number, since later siblings are drawn
    // on top.
    auto* count = Panel(button, "CountBg", {40, -40}, {44, 36}, {0, 0, 0, 0.6f}, false);
    (void)count;
    Label(button, "Count", {40, -40}, {50, 44}, 26, "3");
    return button;
}

// One SDK entrance button: a round badge with its feature's short name.
GameObject* Entrance(GameObject* parent, fw::ReferenceCollector* refs, const std::string& key, const std::string& label) {
    // The label doubles as the end of the sprite's name: "Tasks" loads "icon_Tasks". The position
    // is left at zero, so the caller has to place the button, by a grid or by hand.
    auto* button = Picture(parent, key, "icon_" + label, {}, {90, 90}, true);
    Label(button, "Text", {0, -52}, {110, 30}, 20, label);
    refs->Add(key, button);
    return button;
}

// Builds the HUD from back to front: siblings made later are drawn over earlier ones, so moving a
// block also changes what covers what. Parts are registered in the collector under fixed keys, and
// the view component is added at the end, when the keys are in place.
GameObject* BuildHud() {
    auto* root = engine::ui::MakeCanvasRoot("UICrazyBomb");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    auto* ui = engine::ui::MakeStretched(root, "UI");
    // The top bar: level, goal, score, coins and pause, moved down as one under a notch.
    auto* top = engine::ui::MakeStretched(ui, "Root");
    Picture(root, "Frame", "frame_jar", {0, -60}, {700, 830}, false);

    auto* jar = engine::ui::MakeRect(root, "Jar", {0, 0}, {720, 1280});
    auto* walls = jar->AddComponent<engine::EdgeCollider2D>();
    // One open line: down the left wall, along the floor, up the right wall. The points must stay
    // in this order, or the line would cut across the jar. There is no edge across the top.
    walls->SetPoints({{-360, kJarTop}, {-360, kJarFloor}, {360, kJarFloor}, {360, kJarTop}});
    // Markers at the two ends of the floor. They use the same constant as the walls, so they
    // follow when the floor is moved.
    auto* point1 = engine::ui::MakeRect(jar, "Point1", {-360, kJarFloor}, {2, 2});
    auto* point2 = engine::ui::MakeRect(jar, "Point2", {360, kJarFloor}, {2, 2});
    // Has the same centre and size as the jar, so a bubble's local position can be compared
    // directly with the wall coordinates.
    auto* bubbleParent = engine::ui::MakeRect(root, "BubbleParent", {0, 0}, {720, 1280});

    auto* mascot = engine::ui::MakeRect(root, "armature", {235, 440}, {170, 170});
    auto* skeleton = mascot->AddComponent<engine::SkeletonAnimation>();
    // The name is needed both on the component and in its state, and must match the one the
    // animations are registered under at the end of this file.
    skeleton->skeletonDataName = "CrazyBombMascot";
    skeleton->state.skeletonName = "CrazyBombMascot";
    skeleton->placeholderSize = {170, 170};
    skeleton->AnimationName = "idle";

    // Names ending in "(1)" are the fixed captions; the same name without the suffix is the value
    // below it.
    auto* lvLabel = Label(top, "LvTxt (1)", {-290, 600}, {100, 40}, 26, "LV");
    auto* lv = Label(top, "LvTxt", {-290, 550}, {120, 64}, 36, "1");
    auto* goalLabel = Label(top, "GoalTxt (1)", {-40, 600}, {260, 40}, 26, "Goal");
    auto* goal = Label(top, "GoalTxt", {-40, 550}, {300, 64}, 36, "0");
    auto* nowLabel = Label(top, "NowTxt (1)", {-40, 505}, {260, 36}, 24, "Now");
    auto* now = Label(top, "NowTxt", {-40, 455}, {300, 76}, 44, "0", {1, 0.86f, 0.3f, 1});
    auto* coin = Label(top, "coinText", {-270, 470}, {160, 50}, 24, "");
    auto* pause = Picture(top, "PauseBtn", "btn_pause", {310, 590}, {80, 80}, true);
    auto* logo = Picture(root, "Logo", "", {0, 0}, {1, 1}, false);
    auto* lvIcon = Picture(root, "LvIcon", "", {0, 0}, {1, 1}, false);
    auto* lvBg = Picture(root, "LvBg", "", {0, 0}, {1, 1}, false);
    // These three draw nothing: no sprite, one unit in size and switched off. They exist so that
    // their keys still lead to an object.
    for (auto* hidden : {logo, lvIcon, lvBg}) hidden->SetActive(false);

    // The props stand 170 apart and symmetric about the centre. At 120 wide they leave gaps of 50,
    // and the outer edges reach 315 of the 360 available on either side.
    auto* bomb = PropButton(root, "BombBtn", "btn_bomb", -255);
    auto* refresh = PropButton(root, "RefreshBtn", "btn_refresh", -85);
    auto* brush = PropButton(root, "BrushBtn", "btn_brush", 85);
    auto* windmill = PropButton(root, "WindmillBtn", "btn_windmill", 255);
    // Anchors of the tutorial's texts above the props, in from the edges so that a text stays on
    // the screen beside the button it explains.
    GameObject* anchors[4];
    // The guide's text boxes are 560 wide. Centred on -80 a box spans -360 to 200, and on 80 it
    // spans -200 to 360, so it just touches the screen's edge. A wider box would need anchors
    // nearer the centre.
    const float xs[] = {-80, -80, 80, 80};
    for (int i = 0; i < 4; ++i) anchors[i] = engine::ui::MakeRect(root, "Pos" + std::to_string(i + 1), {xs[i], -470}, {10, 10});

    // Made after the bubbles' container, so the flying points are drawn over the bubbles.
    auto* fractionParent = engine::ui::MakeRect(root, "FractionParent", {0, 0}, {720, 1280});

    auto* tips = engine::ui::MakeRect(root, "Tipss", {0, 258}, {400, 120});
    const char* praise[] = {"tips_cool", "tips_nice", "tips_crazy"};
    // The three praises lie on the same spot and start hidden; showing two together would draw one
    // over the other.
    for (int i = 0; i < 3; ++i) Picture(tips, "Tip" + std::to_string(i), praise[i], {0, 0}, {300, 100}, false)->SetActive(false);

    auto* newLevel = Picture(root, "NewLevel", "panel_new_level", {0, 100}, {600, 300}, false);
    auto* bg = engine::ui::MakeRect(newLevel, "Bg", {0, 0}, {600, 300});
    auto* title = engine::ui::MakeRect(bg, "Title", {0, 90}, {560, 60});
    Label(title, "NewLevelTxt", {0, 0}, {560, 60}, 40, "New level");
    Label(bg, "Level (1)", {-120, 10}, {200, 50}, 32, "Level:");
    Label(bg, "Level", {100, 10}, {200, 50}, 32, "1");
    Label(bg, "Core (1)", {-120, -60}, {200, 50}, 32, "Goal");
    Label(bg, "Core", {100, -60}, {200, 50}, 32, "0");
    // Only the top object is switched off. Its children stay active, so switching it on brings
    // back the whole panel.
    newLevel->SetActive(false);

    // Fireworks of a passed level, drawn over the score panel: shells that burst again and again.
    auto* firework = engine::ui::MakeRect(root, "firework", {0, 250}, {10, 10});
    // Offsets from the firework's own centre at y 250: the third shell, at 220, bursts at y 470.
    const std::pair<Vector2, Color> shells[] = {{{-200, 60}, {1, 0.8f, 0.3f, 1}}, {{200, 120}, {0.4f, 0.8f, 1, 1}},
                                                {{0, 220}, {1, 0.45f, 0.7f, 1}}};
    for (int i = 0; i < 3; ++i) {
        Emitter shell{shells[i].second, Faded(shells[i].second)};
        shell.loop = true;
        shell.duration = 0.9f;
        shell.burst = 44;
        // The delays are 0, 0.3 and 0.6 s, thirds of the 0.9 s loop, so the shells go off in turn
        // with a burst every 0.3 s. A change to the duration needs a matching change here.
        shell.delay = 0.3f * static_cast<float>(i);
        // Plain canvas units: these emitters are not pooled effects and are not shrunk afterwards.
        shell.speedMin = 200, shell.speedMax = 360, shell.sizeMin = 14, shell.sizeMax = 24, shell.life = 0.9f;
        // 12 times 9.81 is about 118 units a second squared, so a particle sinks some 48 units in
        // its 0.9 s of life.
        shell.gravity = 12;
        auto* emitter = Particles(firework, "Shell" + std::to_string(i), shell);
        // Particles places its emitter at the parent's centre, so the shell is moved to its spot
        // afterwards.
        emitter->GetTransform()->SetLocalPosition({shells[i].first.x, shells[i].first.y, 0});
    }
    firework->SetActive(false);

    // The score panel covers the jar: while it shows, no tap reaches a bubble.
    auto* score = Panel(root, "Score", {0, 0}, {720, 1280}, {0, 0, 0, 0.55f}, true);
    Picture(score, "Panel", "panel_score", {0, 0}, {600, 520}, false);
    Label(score, "Count", {0, 90}, {540, 60}, 36, "");
    Label(score, "Score", {0, 20}, {540, 60}, 36, "");
    auto* next = Picture(score, "NextGameBtn", "btn_next", {0, -140}, {260, 90}, true);
    Label(next, "Text", {0, 0}, {240, 80}, 34, "Next");
    // Shares its place with the Next button and, being made later, covers it while both are
    // active. One of the two has to be hidden for the other to be used.
    auto* again = Picture(score, "AgainBtn", "btn_again", {0, -140}, {260, 90}, true);
    Label(again, "Text", {0, 0}, {240, 80}, 34, "Again");
    score->SetActive(false);

    // The SDK's entrances along the top of the jar, laid out by their grid; each shows only while
    // its feature is switched on.
    auto* row = engine::ui::MakeRect(root, "sdkBtnHLG", {0, 315}, {640, 90});
    auto* grid = row->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({90, 90});
    grid->SetSpacing({18, 0});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
    // With a single row the six buttons need 6 x 90 + 5 x 18 = 630 units, which just fits the
    // row's 640. A seventh would not fit at this size.
    grid->SetConstraintCount(1);
    // The order of these calls is the order of the buttons in the row.
    auto* tasks = Entrance(row, refs, "sdkBtns0", "Tasks");
    tasks->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::DailyTask>>();
    Entrance(row, refs, "sdkBtns1", "Invite")->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::OldInvited>>();
    Entrance(row, refs, "sdkBtns2", "Pool")->AddComponent<sdk::JQBonusPoolEntrance>();
    Entrance(row, refs, "sdkBtns3", "Gift")->AddComponent<sdk::JQNewcomerWelfareEntrance>();
    Entrance(row, refs, "sdkBtns4", "Daily")->AddComponent<sdk::JQDailyBonusEntrance>();
    Entrance(row, refs, "sdkBtn", "Wall")->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::IntegralWall>>();
    refs->Add("sdkBtnHLG", row);

    refs->Add("PauseBtn", pause);
    refs->Add("BombBtn", bomb);
    refs->Add("RefreshBtn", refresh);
    refs->Add("BrushBtn", brush);
    refs->Add("WindmillBtn", windmill);
    refs->Add("NextGameBtn", next);
    refs->Add("AgainBtn", again);
    // The collector takes game objects, so texts are registered through their owner and not as
    // components.
    refs->Add("GoalTxt", goal->GetGameObject());
    refs->Add("NowTxt", now->GetGameObject());
    refs->Add("LvTxt", lv->GetGameObject());
    refs->Add("GoalTxt (1)", goalLabel->GetGameObject());
    refs->Add("NowTxt (1)", nowLabel->GetGameObject());
    refs->Add("LvTxt (1)", lvLabel->GetGameObject());
    refs->Add("BubbleParent", bubbleParent);
    refs->Add("FractionParent", fractionParent);
    refs->Add("Tipss", tips);
    refs->Add("NewLevel", newLevel);
    refs->Add("Score", score);
    refs->Add("firework", firework);
    refs->Add("armature", mascot);
    refs->Add("Jar", jar);
    refs->Add("Point1", point1);
    refs->Add("Point2", point2);
    refs->Add("coinText", coin->GetGameObject());
    refs->Add("Logo", logo);
    refs->Add("LvIcon", lvIcon);
    refs->Add("LvBg", lvBg);
    // The keys run from "Pos1" to "Pos4", while the array counts from 0.
    for (int i = 0; i < 4; ++i) refs->Add("Pos" + std::to_string(i + 1), anchors[i]);
    // Added after the last key, so the collector is complete from the component's first moment.
    root->AddComponent<UICrazyBomb>();
    return root;
}

// A button with an "off" mark laid over it. The mark starts hidden, so the switch looks on until
// told otherwise, and it takes no taps, so the button beneath still answers while the mark shows.
GameObject* Switch(GameObject* parent, fw::ReferenceCollector* refs, const std::string& key, const std::string& sprite,
                   Vector2 at) {
    auto* button = Picture(parent, key, sprite, at, {100, 100}, true);
    Picture(button, "False", "mark_off", {}, {100, 100}, false)->SetActive(false);
    refs->Add(key, button);
    return button;
}

// Builds the start screen. The view's content hangs under "Bg/Root", while the privacy panel is a
// later child of the top object and so covers that content when it is shown.
GameObject* BuildInit() {
    auto* root = engine::ui::MakeCanvasRoot("UICrazyInit");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    auto* bg = engine::ui::MakeStretched(root, "Bg");
    auto* image = bg->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.08f, 0.3f, 1});
    auto* stage = engine::ui::MakeStretched(bg, "Root");
    Picture(stage, "Logo", "logo", {0, 330}, {360, 140}, false);
    auto* mascot = engine::ui::MakeRect(stage, "armature", {0, 80}, {260, 260});
    auto* skeleton = mascot->AddComponent<engine::SkeletonAnimation>();
    // No animation is named here, unlike the HUD's mascot, which starts on "idle".
    skeleton->skeletonDataName = "CrazyBombMascot";
    skeleton->state.skeletonName = "CrazyBombMascot";
    skeleton->placeholderSize = {260, 260};
    refs->Add("armature", mascot);
    auto* play = Picture(stage, "PlayBtn", "btn_play", {0, -200}, {360, 120}, true);
    Label(play, "Text", {}, {340, 100}, 48, "Play");
    refs->Add("PlayBtn", play);
    auto* home = Picture(stage, "HomeBtn", "btn_home", {0, -440}, {360, 100}, true);
    Label(home, "Text", {}, {340, 90}, 40, "Home");
    refs->Add("HomeBtn", home);
    // The icon and the amount on it take no taps, so the whole plate acts as one button. The coin
    // plate spans -330 to -110 and the cash plate -90 to 130, which leaves 20 between them.
    auto* coin = Picture(stage, "CoinBtn", "currency_bg", {-220, 580}, {220, 64}, true);
    Picture(coin, "Icon", "icon_coin", {-80, 0}, {56, 56}, false);
    refs->Add("CoinTxt", Label(coin, "CoinTxt", {25, 0}, {150, 50}, 30, "0")->GetGameObject());
    refs->Add("CoinBtn", coin);
    auto* cash = Picture(stage, "CashBtn", "currency_bg", {20, 580}, {220, 64}, true);
    Picture(cash, "Icon", "icon_cash", {-80, 0}, {56, 56}, false);
    refs->Add("CashTxt", Label(cash, "CashTxt", {25, 0}, {150, 50}, 30, "")->GetGameObject());
    refs->Add("CashBtn", cash);
    refs->Add("SetBtn", Picture(stage, "SetBtn", "btn_set", {300, 580}, {80, 80}, true));
    // The right-hand column steps down by 110 from the settings button: 580, 470, 360, 250. Keep
    // the step when adding to it.
    Switch(stage, refs, "VibrationBtn", "btn_vibration", {300, 470});
    Switch(stage, refs, "SoundBtn", "btn_sound", {300, 360});
    refs->Add("PrivacyAgreementBtn", Picture(stage, "PrivacyAgreementBtn", "btn_privacy", {300, 250}, {80, 80}, true));
    auto* language = engine::ui::MakeDropdown(stage, "LanguageBtn", {"EN"}, {-250, 470}, {180, 70});
    refs->Add("LanguageBtn", language);
    auto* languages = engine::ui::MakeRect(stage, "Languages", {0, 0}, {10, 10});
    // An empty, hidden object that gives the key "Languages" something to lead to.
    languages->SetActive(false);
    refs->Add("Languages", languages);
    refs->Add("Language", engine::ui::MakeRect(stage, "Language", {}, {10, 10}));
    refs->Add("LanguageTxt", Label(stage, "LanguageTxt", {-250, 400}, {180, 40}, 24, "")->GetGameObject());
    // The start screen's SDK entrances, down the left edge.
    for (int i = 0; i < 3; ++i) {
        const char* labels[] = {"Tasks", "Invite", "Pool"};
        auto* button = Entrance(stage, refs, "sdkBtns" + std::to_string(i), labels[i]);
        // Overrides the zero position that Entrance leaves, since no grid arranges these buttons.
        // The heights are 300, 170 and 40; the wall button below carries on the same step of 130
        // at -90.
        button->GetTransform()->SetLocalPosition({-300, 300.0f - 130.0f * static_cast<float>(i), 0});
    }
    // Each entrance has its own component type, fixed at compile time, so the loop above cannot
    // choose it by index. The buttons are found again by name, and the result is used without a
    // check: the names must match those the loop makes.
    stage->GetTransform()->Find("sdkBtns0")->GetGameObject()->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::DailyTask>>();
    stage->GetTransform()->Find("sdkBtns1")->GetGameObject()->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::OldInvited>>();
    stage->GetTransform()->Find("sdkBtns2")->GetGameObject()->AddComponent<sdk::JQBonusPoolEntrance>();
    auto* wall = Entrance(stage, refs, "sdkBtn", "Wall");
    wall->GetTransform()->SetLocalPosition({-300, -90, 0});
    wall->AddComponent<sdk::JQExtendsEntrance<sdk::ExtendsSceneType::IntegralWall>>();
    // The panel takes taps itself, so that a tap on its text does not reach the buttons it covers.
    auto* privacy = Panel(root, "PrivacyPolicyView", {}, {620, 900}, {1, 1, 1, 0.96f}, true);
    Label(privacy, "Text", {0, 60}, {560, 700}, 26,
          "Privacy policy\n\nThe game keeps its progress on this device. Rewards and adverts are provided by the "
          "reward service under its own terms.",
          {0.1f, 0.1f, 0.1f, 1});
    refs->Add("PPVCloseBtn", Picture(privacy, "PPVCloseBtn", "btn_close", {270, 410}, {72, 72}, true));
    privacy->SetActive(false);
    refs->Add("PrivacyPolicyView", privacy);
    // Comes last for the same reason as in the HUD: the view's keys are registered by then.
    root->AddComponent<UICrazyInit>();
    return root;
}

// Builds the pause view. Its switches use the same keys and the same "False" mark as those of the
// start screen.
GameObject* BuildPause() {
    auto* root = engine::ui::MakeCanvasRoot("UICrazyPause");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    auto* panel = Picture(root, "Panel", "panel_pause", {0, 0}, {600, 680}, true);
    refs->Add("TitleTxt", Label(panel, "TitleTxt", {0, 270}, {400, 70}, 48, "PAUSE")->GetGameObject());
    refs->Add("CloseBtn", Picture(panel, "CloseBtn", "btn_close", {260, 300}, {72, 72}, true));
    auto* resume = Picture(panel, "ContinueBtn", "btn_continue", {0, 120}, {360, 100}, true);
    refs->Add("ContinueTxt", Label(resume, "ContinueTxt", {}, {340, 90}, 40, "CONTINUE")->GetGameObject());
    refs->Add("ContinueBtn", resume);
    auto* home = Picture(panel, "HomeBtn", "btn_home", {0, -10}, {360, 100}, true);
    Label(home, "Text", {}, {340, 90}, 40, "Menu");
    refs->Add("HomeBtn", home);
    // The key and the caption differ: "AgainBtn" reads "Home", while "HomeBtn" above reads "Menu".
    // Go by the key when wiring an action, not by the text on the button.
    auto* leave = Picture(panel, "AgainBtn", "btn_again", {0, -140}, {360, 100}, true);
    refs->Add("AgainTxt", Label(leave, "AgainTxt", {}, {340, 90}, 40, "Home")->GetGameObject());
    refs->Add("AgainBtn", leave);
    Switch(panel, refs, "SoundBtn", "btn_sound", {-90, -260});
    Switch(panel, refs, "VibrationBtn", "btn_vibration", {90, -260});
    root->AddComponent<UICrazyPauseComponent>();
    return root;
}

// Builds the tutorial's overlay: a dimmed screen with a cutout, four text boxes and a pointing
// hand.
GameObject* BuildGuide() {
    auto* root = engine::ui::MakeCanvasRoot("UICrazyGuide");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    auto* dim = engine::ui::MakeStretched(root, "mask");
    auto* cutout = dim->AddComponent<engine::CutoutImage>();
    cutout->SetColor({0, 0, 0, 0.65f});
    refs->Add("mask", dim);
    // Counts from 1 so that "pos1" to "pos4" carry the same numbers as the HUD's anchors "Pos1" to
    // "Pos4". The keys differ in their first letter's case.
    for (int i = 1; i <= 4; ++i) {
        auto* box = Picture(root, "pos" + std::to_string(i), "talk_bg", {}, {560, 160}, false);
        // The four texts share the object name "des"; the number is in the key alone, so look them
        // up through the collector.
        refs->Add("des" + std::to_string(i), Label(box, "des", {}, {520, 140}, 30, "", {0.15f, 0.15f, 0.2f, 1})->GetGameObject());
        // The boxes start hidden and stacked at the centre, so one must be moved as well as shown.
        box->SetActive(false);
        refs->Add("pos" + std::to_string(i), box);
    }
    auto* hand = Picture(root, "hand", "hand", {}, {100, 120}, false);
    auto* handCanvas = hand->AddComponent<engine::Canvas>();
    // Its own canvas with overridden sorting takes the hand out of the sibling order, so it can be
    // sorted separately from the rest of the guide. No sorting order is chosen here.
    handCanvas->SetOverrideSorting(true);
    refs->Add("hand", hand);
    root->AddComponent<GuidelinesComponent>();
    return root;
}

// One bubble: the body and its collider on the root, the sprite on "Icon" (the tap target).
GameObject* BuildBubble() {
    auto* root = engine::ui::MakeRect(nullptr, "Bubble", {0, 0}, {84, 84});
    // Half the 84 units of the picture, so the body's edge matches the drawn edge. Change the two
    // sizes together.
    root->AddComponent<engine::CircleCollider2D>()->SetRadius(42);
    // Rolling is damped and the surface a little rough, so that a full jar comes to rest within a
    // few seconds instead of creeping.
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    body->SetAngularDrag(3);
    // A static local: the first bubble built creates the material and later ones share it, so a
    // change to it affects the whole board.
    static const auto surface = std::make_shared<engine::PhysicsMaterial2D>("Bubble", 0.6f, 0.0f);
    root->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial(surface);
    // Goes through MakeImage because this sprite lies outside the game's usual folder. "bubble1"
    // is the sprite of colour 0, green, so a bubble looks green until its colour is set. Tapping
    // is not switched off here, unlike on the two pictures below.
    auto* icon = engine::ui::MakeImage(root, "Icon", "Texture/CrazyBoom_Bubble_L/bubble1", {0, 0}, {84, 84});
    (void)icon;
    // The box and the sign lie over the icon but take no taps, so the icon stays the tap target
    // when either is shown.
    auto* box = Picture(root, "Box", "bubble_box", {0, 0}, {60, 60}, false);
    box->SetActive(false);
    auto* sign = Picture(root, "Sign", "bubble_sign", {0, 0}, {84, 84}, false);
    sign->SetActive(false);
    return root;
}

// The bomb's blast (particle scale 0.1): a flash of fire and a ring of sparks over the 155 units
// it clears.
GameObject* BuildBoom() {
    // The side of 310 is twice the cleared radius of 155.
    auto* root = engine::ui::MakeRect(nullptr, "boom", {0, 0}, {310, 310});
    Emitter fire{{1, 0.92f, 0.45f, 1}, Faded({0.9f, 0.25f, 0.1f, 1})};
    fire.burst = 36;
    // Ten times the size seen on the board: particles of 380 to 620 appear as 38 to 62 units. The
    // fastest fly 2600 x 0.7 = 1820, seen as 182, a little past the cleared radius.
    fire.speedMin = 600, fire.speedMax = 2600, fire.sizeMin = 380, fire.sizeMax = 620, fire.life = 0.7f, fire.radius = 200;
    Particles(root, "Fire", fire);
    Emitter sparks{{1, 1, 0.8f, 1}, Faded({1, 0.6f, 0.2f, 1})};
    sparks.burst = 28;
    // The slowest spark is as fast as the fastest flame, and sparks are much smaller, so they run
    // ahead of the fire as a ring. Their longest life, 0.6 s, also ends before the blast is put
    // back in its pool.
    sparks.speedMin = 2600, sparks.speedMax = 4200, sparks.sizeMin = 90, sparks.sizeMax = 160, sparks.life = 0.6f,
    sparks.radius = 100;
    Particles(root, "Sparks", sparks);
    return root;
}

// The brush's spark (particle scale 0.1): a glowing head that sheds small stars while it flies.
GameObject* BuildLink() {
    auto* root = engine::ui::MakeRect(nullptr, "link", {0, 0}, {40, 40});
    Emitter head{{1, 1, 0.85f, 1}, Faded({1, 0.75f, 0.3f, 1})};
    head.loop = true;
    // No burst is set, so this is a steady stream. At 70 a second and an average life of about 0.3
    // s, some 21 particles are alive at once. It loops, so hiding the object is what ends it.
    head.rate = 70;
    head.speedMin = 100, head.speedMax = 900, head.sizeMin = 160, head.sizeMax = 320, head.life = 0.35f, head.radius = 60;
    Particles(root, "Spark", head);
    return root;
}

// The burst of a popped bubble (particle scale 0.08), one child per colour, named by its number.
GameObject* BuildBurst() {
    auto* root = engine::ui::MakeRect(nullptr, "RedBurst", {0, 0}, {120, 120});
    // Must keep the order of BubbleType: green, red, yellow, blue, purple. The index becomes the
    // child's name, by which RedBurst picks the colour to show.
    const Color colours[] = {{0.35f, 0.85f, 0.4f, 1}, {1, 0.35f, 0.3f, 1}, {1, 0.86f, 0.25f, 1}, {0.35f, 0.6f, 1, 1},
                             {0.75f, 0.45f, 0.95f, 1}};
    for (int i = 0; i < 5; ++i) {
        Emitter drops{colours[i], Faded(colours[i])};
        drops.burst = 14;
        // At the scale of 0.08 the drops appear 12 to 21 units wide and start within 24 units of
        // the centre. The life of 0.45 s has to stay below the 0.5 s after which the burst is
        // recycled.
        drops.speedMin = 1800, drops.speedMax = 4500, drops.sizeMin = 150, drops.sizeMax = 260, drops.life = 0.45f,
        drops.radius = 300;
        Particles(root, std::to_string(i), drops);
    }
    return root;
}

// The text starts empty and is filled when the points are known. The effect doubles the scale at
// the start of the flight, so the font of 30 first appears as 60.
GameObject* BuildFraction() {
    auto* root = engine::ui::MakeRect(nullptr, "Fraction", {0, 0}, {240, 50});
    Label(root, "Text", {0, 0}, {240, 50}, 30, "", {1, 0.95f, 0.5f, 1});
    return root;
}

// Filled during static initialisation, so the templates are registered without an explicit call.
// The vector owns the registrations and keeps them until the program ends.
const std::vector<std::unique_ptr<engine::TemplateRegistration>> registrations = [] {
    // The mascot's animations, registered under the name both views give their skeleton. "idle"
    // must stay among them, since the HUD starts on it.
    engine::skeleton::SkeletonData::Register("CrazyBombMascot", "come_in", {1.0f, 1, {}});
    engine::skeleton::SkeletonData::Register("CrazyBombMascot", "idle", {2.0f, 0, {}});
    engine::skeleton::SkeletonData::Register("CrazyBombMascot", "achieve_goals", {1.5f, 0, {}});
    engine::skeleton::SkeletonData::Register("CrazyBombMascot", "look_around", {2.0f, 1, {}});
    engine::skeleton::SkeletonData::Register("CrazyBombMascot", "laugh", {1.2f, 1, {}});
    engine::skeleton::SkeletonData::Register("CrazyBombMascot", "title", {1.0f, 1, {}});
    engine::skeleton::SkeletonData::Register("CrazyBombMascot", "title_xunhuan", {2.0f, 0, {}});
    std::vector<std::unique_ptr<engine::TemplateRegistration>> all;
    auto add = [&](const char* path, engine::TemplateRegistration::Builder builder) {
        // Stores the function that builds the template; nothing is built by this call.
        all.push_back(std::make_unique<engine::TemplateRegistration>(path, std::move(builder)));
    };
    add("UI/CrazyBomb/UICrazyBomb", BuildHud);
    add("UI/CrazyBomb/UICrazyInit", BuildInit);
    add("UI/CrazyBomb/UICrazyPause", BuildPause);
    add("UI/CrazyBomb/UICrazyGuide", BuildGuide);
    // Prefab paths must equal "Prefabs/" + game name + "/" + the name given to
    // CopyCrazyBombPrefab, letter case included: "boom" and "link" are lower case, "RedBurst" and
    // "Fraction" are not. A path that does not match ends in a logged error and an effect without
    // a picture.
    add("Prefabs/CrazyBomb/Bubble", BuildBubble);
    add("Prefabs/CrazyBomb/boom", BuildBoom);
    add("Prefabs/CrazyBomb/link", BuildLink);
    add("Prefabs/CrazyBomb/RedBurst", BuildBurst);
    add("Prefabs/CrazyBomb/Fraction", BuildFraction);
    return all;
}();

} // namespace
} // namespace games
