/*
 * Turns lists of joint angles into robot pictures and mixes a small set of sounds in code, handing
 * both to the kit's Ensure and EnsureAll. HeavyRobot and RedRobot each fill a Robot with skins,
 * posed sheets, a hit pose, a draw function and limb drawers; SkinPictures pairs one with a skin
 * and returns FileJobs, which GenerateRobots gathers for both robots. A draw call works out hip
 * height first, then the joints, then paints the parts from the far side to the near side. The
 * jobs keep references into the Robot vector, so it has to outlive them. Sounds take a separate,
 * simpler path: EnemySounds layers signals and GenerateEnemyAssets writes each one.
 */
#include "GeneratorKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// The walking enemies' sheets, hit images and limbs in each level theme's colours, and the sounds
// every walking enemy shares. Both robots are drawn from a posed skeleton, one function per body
// part, so the limbs that fly off at death are the very parts the sheets show.
namespace Gen
{
namespace
{
using Vec = sf::Vector2f;

// Also serves as a fill: the vents, the visor slit, the eye socket, the antenna and the bat's
// handle are painted with it, so a new value recolours those as well as the edges.
const sf::Color Outline(22, 22, 28);
const sf::Color Spark(255, 236, 150);
// The robots' eyes and lamps shine through a slightly denser halo than the kit's default.
constexpr sf::Uint8 EyeHalo = 34;

// How a theme wears its machines: nothing, rust and soot, barnacles, or moss and silt.
enum class Wear
{
    Clean,
    Rust,
    Barnacles,
    Moss,
};

// The skin tables fill this by position, so a field added or moved here shifts the colours in each
// of them unless they are edited too.
struct Palette
{
    sf::Color plate;      ///< the main armour
    sf::Color plateDark;  ///< far-side limbs and shadowed plates
    sf::Color trim;       ///< stripes, rims, the emblem
    sf::Color light;      ///< eyes and lamps
    sf::Color joint;      ///< exposed frame, pistons, knees
    sf::Color weapon;     ///< the red robot's bat
    Wear wear = Wear::Clean;
};

// The folder becomes one segment of the output path, and the palette is all that differs between
// two skins of one robot; poses and shapes are shared.
struct Skin
{
    std::string folder;
    Palette palette;
};

// One skin per level theme, in the folder names the themes have; the red robot also has its rare
// blue skin.
std::vector<Skin> HeavySkins()
{
    // The empty braces sit in the weapon slot to keep Wear in its place. The heavy robot's parts
    // never read that colour, so its default value doesn't show.
    return {
        {"default",
         {{150, 158, 170}, {88, 96, 110}, {236, 176, 40}, {255, 84, 52}, {58, 62, 72}, {}, Wear::Clean}},
        {"UnderGround",
         {{156, 112, 70}, {96, 66, 44}, {214, 200, 172}, {255, 186, 60}, {62, 48, 40}, {}, Wear::Rust}},
        {"UnderWater",
         {{58, 138, 152}, {30, 80, 98}, {232, 224, 196}, {90, 240, 255}, {28, 52, 64}, {}, Wear::Barnacles}},
        {"Submerged_City",
         {{112, 100, 146}, {62, 54, 88}, {126, 204, 118}, {196, 255, 120}, {44, 40, 58}, {}, Wear::Moss}},
    };
}

std::vector<Skin> RedSkins()
{
    // Unlike the heavy robot's skins, these fill the weapon slot, because RedBat paints the barrel
    // with it.
    return {
        {"default",
         {{206, 50, 46},
          {124, 28, 32},
          {238, 238, 236},
          {255, 228, 80},
          {52, 52, 60},
          {150, 150, 160},
          Wear::Clean}},
        {"UnderGround",
         {{172, 64, 40},
          {98, 38, 26},
          {216, 172, 92},
          {255, 160, 40},
          {60, 46, 36},
          {130, 96, 60},
          Wear::Rust}},
        {"UnderWater",
         {{226, 96, 82},
          {134, 46, 54},
          {72, 192, 192},
          {120, 255, 236},
          {34, 56, 66},
          {96, 150, 160},
          Wear::Barnacles}},
        {"Submerged_City",
         {{182, 42, 92},
          {102, 24, 62},
          {142, 212, 122},
          {204, 255, 120},
          {46, 38, 56},
          {110, 120, 104},
          Wear::Moss}},
        {"BlueGem",
         {{52, 92, 204},
          {26, 46, 122},
          {150, 240, 255},
          {190, 255, 255},
          {40, 44, 70},
          {120, 220, 250},
          Wear::Clean}},
    };
}

// The theme's wear at a few spots of a part, in the part's own frame so it moves with it.
void Weather(Canvas& canvas, const Palette& palette, const std::vector<Vec>& spots, Vec origin, float angle)
{
    // Marks aren't clipped to the part, so a spot has to lie inside the part's outline with room
    // for its size, or the wear hangs in the air. The widest is moss, whose first ellipse has a
    // half-width of up to 7 * 1.8 = 12.6 px.
    for (size_t i = 0; i < spots.size(); ++i)
    {
        // The caller must pass the same origin and angle it used for the part's outline, otherwise
        // the marks slide over the armour from frame to frame. Only the spot turns with the part;
        // the small offsets between a mark's two blobs stay in canvas axes.
        const Vec at = Art::Place(spots[i], origin, angle);
        // Sizes cycle through 3, 5 and 7 px by index, so the marks differ without any random
        // numbers and each frame of a sheet gets the same ones.
        const float size = 3.0f + static_cast<float>(i % 3) * 2.0f;
        // There is no default case, so a new kind of wear draws nothing until it gets one here.
        switch (palette.wear)
        {
        case Wear::Clean:
            break;
        case Wear::Rust:
            canvas.FillCircle(at.x, at.y, size * 1.6f, sf::Color(92, 46, 22, 120));
            canvas.FillCircle(at.x + size * 0.5f, at.y + size * 0.4f, size * 0.9f,
                              sf::Color(60, 30, 16, 150));
            break;
        case Wear::Barnacles:
            canvas.FillCircle(at.x, at.y, size, sf::Color(214, 220, 202));
            canvas.FillCircle(at.x, at.y, size * 0.45f, sf::Color(60, 70, 74));
            break;
        case Wear::Moss:
            canvas.FillPolygon(Art::Ellipse(at, size * 1.8f, size * 0.9f, 0.3f), sf::Color(70, 128, 58, 190));
            canvas.FillPolygon(Art::Ellipse(at + Vec(size, size * 0.6f), size * 1.1f, size * 0.7f, -0.4f),
                               sf::Color(96, 150, 70, 190));
            break;
        }
    }
}

// One skeleton pose of either robot. Distances in pixels; hipX from the frame's centre line.
struct Pose
{
    // Shifts the whole robot and not only its hips, because the legs hang from the hip and nothing
    // pins the feet to a spot on the ground.
    float hipX = 0.0f;
    // Angles are in radians. Torso, thighs, upper arms and tool are absolute, so leaning the torso
    // moves the shoulders but doesn't turn the arms or the tool. Head, knees and elbows are
    // relative to the part they hang from: with the defaults the front shin points at 0.14 - 0.28
    // = -0.14 and the front forearm at 0.3 + 1.1 = 1.4.
    float torso = 0.06f;
    float head = 0.0f;  ///< extra tilt of the head on the torso
    float frontThigh = 0.14f;
    float frontKnee = 0.28f;  ///< the shin folds back by this much
    float backThigh = -0.14f;
    float backKnee = 0.2f;
    float frontArm = 0.3f;
    float frontElbow = 1.1f;  ///< the forearm folds forward by this much
    float backArm = -0.2f;
    float backElbow = 0.5f;
    float tool = 0.0f;  ///< the shield's tilt or the bat's angle, standing-up sense
    float eye = 1.0f;   ///< brightness of the eye, 1 normal, above 1 toward white
};

// Blends each field on its own, with t = 0 giving a and t = 1 giving b. A field added to Pose must
// be added here too, or blended frames fall back to its default while the key frames show the real
// value. Angles are blended as plain numbers, with no wrapping at a full turn.
Pose Mix(const Pose& a, const Pose& b, float t)
{
    const auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    Pose pose;
    pose.hipX = lerp(a.hipX, b.hipX);
    pose.torso = lerp(a.torso, b.torso);
    pose.head = lerp(a.head, b.head);
    pose.frontThigh = lerp(a.frontThigh, b.frontThigh);
    pose.frontKnee = lerp(a.frontKnee, b.frontKnee);
    pose.backThigh = lerp(a.backThigh, b.backThigh);
    pose.backKnee = lerp(a.backKnee, b.backKnee);
    pose.frontArm = lerp(a.frontArm, b.frontArm);
    pose.frontElbow = lerp(a.frontElbow, b.frontElbow);
    pose.backArm = lerp(a.backArm, b.backArm);
    pose.backElbow = lerp(a.backElbow, b.backElbow);
    pose.tool = lerp(a.tool, b.tool);
    pose.eye = lerp(a.eye, b.eye);
    return pose;
}

// A looping stride: the legs swing against each other, the lifted leg folds its knee, the arms
// swing against the legs. The hip height follows from the legs, so a foot is always down.
std::vector<Pose> Stride(int frames, const Pose& base, float thighSwing, float kneeLift, float armSwing)
{
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i)
    {
        // Divides by frames and not by frames - 1: the pose after the last would equal frame 0, so
        // the loop closes without showing one pose twice.
        const float phase = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(frames);
        Pose pose = base;
        // Both thighs use the same sine with opposite signs. With the heavy robot's march (base
        // 0.02, swing 0.32) frame 2 of 8 has phase pi/2, so the front thigh is at 0.34 and the
        // back one at -0.30.
        pose.frontThigh = base.frontThigh + thighSwing * std::sin(phase);
        pose.backThigh = base.backThigh - thighSwing * std::sin(phase);
        // The knee folds most a little after the swing starts, so the foot clears the ground
        // without kicking up behind.
        pose.frontKnee = base.frontKnee + kneeLift * std::max(0.0f, std::cos(phase - 0.5f));
        // The negated cosine makes this half a cycle later than the front knee, and the clamp at
        // zero means only one knee gets extra fold at a time. The other keeps its base bend and
        // carries the robot.
        pose.backKnee = base.backKnee + kneeLift * std::max(0.0f, -std::cos(phase - 0.5f));
        // The back arm moves in step with the front thigh, and the front arm against it. The front
        // arm swings at only 0.4 of the amplitude because it holds the shield or the bat.
        pose.backArm = base.backArm + armSwing * std::sin(phase);
        pose.frontArm = base.frontArm - armSwing * 0.4f * std::sin(phase);
        // Twice the stride's frequency, so the torso nods once for each step and not once for each
        // pair of steps.
        pose.torso = base.torso + 0.02f * std::cos(2.0f * phase);
        poses.push_back(pose);
    }
    return poses;
}

// A looping breath: the body sinks a little and the eye pulses.
std::vector<Pose> Breath(int frames, const Pose& base, const Pose& low)
{
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i)
    {
        // A raised cosine that starts and ends at base and reaches low halfway. Four frames give t
        // = 0, 0.5, 1, 0.5, which loops with no jump.
        const float t =
            0.5f - 0.5f * std::cos(2.0f * Pi * static_cast<float>(i) / static_cast<float>(frames));
        Pose pose = Mix(base, low, t);
        // Replaces the brightness Mix has just blended, whatever the two poses hold. It runs from
        // 0.75 to 1.0 and so never passes 1, the point where the heads switch to a white eye.
        pose.eye = 0.75f + 0.25f * t;
        poses.push_back(pose);
    }
    return poses;
}

// Segment lengths in sheet pixels. HipHeight and the draw functions both read them, which keeps
// the hip and the feet in agreement.
struct Legs
{
    float thigh = 0.0f;
    float shin = 0.0f;
    float foot = 0.0f;  ///< ankle height above the ground
};

float HipHeight(const Pose& pose, const Legs& legs)
{
    const auto reach = [&](float thigh, float knee) {
        return legs.thigh * std::cos(thigh) + legs.shin * std::cos(thigh - knee);
    };
    return std::max(reach(pose.frontThigh, pose.frontKnee), reach(pose.backThigh, pose.backKnee)) + legs.foot;
}

// What a frame shows besides the robot.
struct Effects
{
    bool impact = false;     ///< the blow lands: a burst where it hits and dust at the feet
    // Read only when trail is set. The sweep runs from this angle to the current pose's tool
    // angle.
    float trailFrom = 0.0f;  ///< the bat's angle the frame before, for the swing's trail
    // Only DrawRed looks at this; DrawHeavy ignores it.
    bool trail = false;
    bool sparks = false;  ///< the robot is being hit
};

// The heavy robot: a bulky machine with a shield on its front arm.
const Legs HeavyLegs{100.0f, 110.0f, 28.0f};

// Canvas positions that depend on the hip and the torso's lean alone. Elbows, hands, knees and
// ankles also need the limb angles and are worked out in DrawHeavy.
struct HeavyJoints
{
    Vec hip;
    Vec neck;
    Vec shoulder;
    Vec backShoulder;
};

HeavyJoints HeavyJointsOf(const Pose& pose, Vec foot)
{
    HeavyJoints joints;
    // The foot parameter is a point on the ground line, not a foot of the robot. The hip has to
    // come first because the other joints are offsets from it, turned by the torso's lean about
    // the hip.
    joints.hip = {foot.x + pose.hipX, foot.y - HipHeight(pose, HeavyLegs)};
    joints.neck = Art::Place({8.0f, -172.0f}, joints.hip, pose.torso);
    joints.shoulder = Art::Place({6.0f, -140.0f}, joints.hip, pose.torso);
    joints.backShoulder = Art::Place({-30.0f, -146.0f}, joints.hip, pose.torso);
    return joints;
}

// Drawn at angle 0 whatever the shin does, so the sole stays parallel to the floor. The lowest
// corner is 26 px below the ankle, inside the 28 px that HeavyLegs.foot keeps free; a deeper sole
// needs a larger value there. The toe lies toward positive x, the way both robots face.
void HeavyFoot(Canvas& canvas, Vec ankle, sf::Color plate, const Palette& palette)
{
    canvas.Shape(
        Art::Placed({{-34.0f, -6.0f}, {30.0f, -6.0f}, {58.0f, 14.0f}, {58.0f, 26.0f}, {-38.0f, 26.0f}}, ankle,
                    0.0f),
        plate, 3.0f, Outline);
    canvas.Shape(Art::Placed({{-38.0f, 18.0f}, {58.0f, 18.0f}, {58.0f, 26.0f}, {-38.0f, 26.0f}}, ankle, 0.0f),
                 palette.joint, 0.0f, Outline);
    Weather(canvas, palette, {{10.0f, 4.0f}}, ankle, 0.0f);
}

void HeavyThigh(Canvas& canvas, Vec hip, Vec knee, sf::Color plate, const Palette& palette)
{
    canvas.Capsule(hip, knee, 32.0f, 26.0f, plate, 3.0f, Outline);
    // With x passed first, atan2 measures from straight down, so a leg hanging plumb gives 0. It
    // is negated for Weather because the part frame turns the opposite way to leg angles; that
    // keeps a spot at (8, 30) about 30 px down the thigh as the leg swings.
    const float angle = std::atan2(knee.x - hip.x, knee.y - hip.y);
    Weather(canvas, palette, {{8.0f, 30.0f}, {-10.0f, 60.0f}}, hip, -angle);
}

void HeavyShin(Canvas& canvas, Vec knee, Vec ankle, sf::Color plate, const Palette& palette)
{
    // A piston behind the shin plate, then the plate, then the knee cap.
    canvas.Line(knee.x - 14.0f, knee.y, ankle.x - 10.0f, ankle.y, 10.0f, palette.joint);
    canvas.Capsule(knee, ankle, 26.0f, 20.0f, plate, 3.0f, Outline);
    // The cap hides the seam where thigh and shin overlap, which is why DrawHeavy paints the shin
    // after the thigh.
    canvas.Disc(knee, 17.0f, palette.trim, 3.0f, Outline);
    canvas.FillCircle(knee.x, knee.y, 6.0f, palette.joint);
    const float angle = std::atan2(ankle.x - knee.x, ankle.y - knee.y);
    Weather(canvas, palette, {{6.0f, 50.0f}, {-8.0f, 80.0f}}, knee, -angle);
}

void HeavyHips(Canvas& canvas, Vec hip, float lean, const Palette& palette)
{
    canvas.Shape(Art::Placed({{-54.0f, -20.0f},
                              {50.0f, -20.0f},
                              {56.0f, 10.0f},
                              {36.0f, 26.0f},
                              {-40.0f, 26.0f},
                              {-58.0f, 8.0f}},
                             hip, lean),
                 palette.plateDark, 3.0f, Outline);
    canvas.Shape(Art::Placed({{-50.0f, -8.0f}, {50.0f, -8.0f}, {52.0f, 2.0f}, {-52.0f, 2.0f}}, hip, lean),
                 palette.trim, 0.0f, Outline);
}

// All points are measured from the hip, so the lean pivots the whole body there. HeavyJointsOf
// places the neck and shoulders in this same frame; moving the top of this outline means moving
// those offsets with it.
void HeavyTorso(Canvas& canvas, Vec hip, float lean, const Palette& palette, float eye)
{
    const std::vector<Vec> body = {{-52.0f, -14.0f}, {46.0f, -14.0f},   {66.0f, -70.0f},   {80.0f, -128.0f},
                                   {62.0f, -176.0f}, {-58.0f, -178.0f}, {-80.0f, -132.0f}, {-64.0f, -60.0f}};
    canvas.Shape(Art::Placed(body, hip, lean), palette.plate, 4.0f, Outline);
    // The shadowed lower back and belly plates.
    canvas.Shape(
        Art::Placed({{-50.0f, -16.0f}, {44.0f, -16.0f}, {58.0f, -58.0f}, {-60.0f, -58.0f}}, hip, lean),
        palette.plateDark, 2.0f, Outline);
    // A hazard band across the chest, vents and the reactor lamp.
    canvas.Shape(
        Art::Placed({{-74.0f, -112.0f}, {76.0f, -112.0f}, {72.0f, -98.0f}, {-70.0f, -98.0f}}, hip, lean),
        palette.trim, 2.0f, Outline);
    for (int i = 0; i < 3; ++i)
    {
        const float y = -150.0f + static_cast<float>(i) * 12.0f;
        const Vec a = Art::Place({-44.0f, y}, hip, lean);
        const Vec b = Art::Place({-10.0f, y}, hip, lean);
        canvas.Line(a.x, a.y, b.x, b.y, 5.0f, Outline);
    }
    // Capped at 1 so the lamp keeps its theme colour in poses where the eye goes above 1 and the
    // head's eye turns white.
    canvas.Glow(Art::Place({40.0f, -138.0f}, hip, lean), 11.0f,
                Art::Scaled(palette.light, std::min(1.0f, eye)), EyeHalo);
    Weather(canvas, palette, {{-30.0f, -80.0f}, {20.0f, -130.0f}, {-56.0f, -120.0f}, {40.0f, -40.0f}}, hip,
            lean);
}

// The origin is the neck at the bottom of the skull, so tilt nods the head about the neck.
// DrawHeavy passes the torso's lean plus the pose's extra tilt.
void HeavyHead(Canvas& canvas, Vec neck, float tilt, const Palette& palette, float eye)
{
    canvas.Shape(Art::Placed({{-34.0f, 6.0f},
                              {-36.0f, -28.0f},
                              {-18.0f, -50.0f},
                              {24.0f, -50.0f},
                              {44.0f, -30.0f},
                              {46.0f, 6.0f}},
                             neck, tilt),
                 palette.plate, 4.0f, Outline);
    // A visor slit across the front with the eye burning in it.
    canvas.Shape(Art::Placed({{4.0f, -32.0f}, {46.0f, -32.0f}, {46.0f, -16.0f}, {4.0f, -16.0f}}, neck, tilt),
                 Outline, 0.0f, Outline);
    // A switch and not a fade: 1.2 and 2.0 give the same white, while values up to 1 scale the
    // theme's colour.
    const sf::Color light = eye > 1.0f ? sf::Color(255, 255, 255) : Art::Scaled(palette.light, eye);
    canvas.Glow(Art::Place({32.0f, -24.0f}, neck, tilt), 6.0f, light, EyeHalo);
    canvas.Shape(
        Art::Placed({{-30.0f, -40.0f}, {14.0f, -40.0f}, {14.0f, -36.0f}, {-32.0f, -36.0f}}, neck, tilt),
        palette.trim, 0.0f, Outline);
    Weather(canvas, palette, {{-14.0f, -20.0f}}, neck, tilt);
}

// Painted after the arm so that it covers the joint between arm and torso.
void HeavyShoulder(Canvas& canvas, Vec shoulder, float lean, const Palette& palette)
{
    canvas.Shape(Art::Ellipse(Art::Place({0.0f, -4.0f}, shoulder, lean), 40.0f, 30.0f, lean), palette.plate,
                 4.0f, Outline);
    canvas.Shape(Art::Ellipse(Art::Place({0.0f, -14.0f}, shoulder, lean), 30.0f, 10.0f, lean), palette.trim,
                 0.0f, Outline);
    Weather(canvas, palette, {{-14.0f, 4.0f}}, shoulder, lean);
}

void HeavyUpperArm(Canvas& canvas, Vec shoulder, Vec elbow, sf::Color plate)
{
    canvas.Capsule(shoulder, elbow, 22.0f, 18.0f, plate, 3.0f, Outline);
}

void HeavyForearm(Canvas& canvas, Vec elbow, Vec hand, sf::Color plate, const Palette& palette)
{
    canvas.Capsule(elbow, hand, 20.0f, 24.0f, plate, 3.0f, Outline);
    canvas.Disc(hand, 20.0f, palette.joint, 3.0f, Outline);
    canvas.Disc(elbow, 11.0f, palette.joint, 2.0f, Outline);
}

// The shield: a tall slab on the forearm, rimmed, with the emblem stripe; grip at (0, 0).
void HeavyShield(Canvas& canvas, Vec grip, float tilt, const Palette& palette)
{
    const std::vector<Vec> slab = {{-6.0f, -150.0f}, {30.0f, -138.0f}, {40.0f, -100.0f}, {40.0f, 64.0f},
                                   {28.0f, 96.0f},   {-8.0f, 108.0f},  {-20.0f, 80.0f},  {-20.0f, -130.0f}};
    // The rim is this larger slab in the trim colour with the smaller face painted over it. At the
    // front edge the slab ends at x = 40 and the face at 30, which leaves 10 px of rim, and at the
    // back 8 px. The two outlines have to be changed together.
    canvas.Shape(Art::Placed(slab, grip, tilt), palette.trim, 4.0f, Outline);
    const std::vector<Vec> face = {{-4.0f, -136.0f}, {24.0f, -126.0f}, {30.0f, -96.0f}, {30.0f, 58.0f},
                                   {20.0f, 84.0f},   {-6.0f, 94.0f},   {-12.0f, 72.0f}, {-12.0f, -120.0f}};
    canvas.Shape(Art::Placed(face, grip, tilt), palette.plate, 0.0f, Outline);
    canvas.Shape(
        Art::Placed({{-12.0f, -30.0f}, {30.0f, -42.0f}, {30.0f, -26.0f}, {-12.0f, -14.0f}}, grip, tilt),
        palette.trim, 0.0f, Outline);
    for (const Vec bolt : {Vec(10.0f, -110.0f), Vec(10.0f, 40.0f), Vec(10.0f, 70.0f)})
    {
        const Vec at = Art::Place(bolt, grip, tilt);
        canvas.FillCircle(at.x, at.y, 4.0f, palette.joint);
    }
    Weather(canvas, palette, {{0.0f, -80.0f}, {18.0f, 10.0f}, {4.0f, 60.0f}, {20.0f, -110.0f}}, grip, tilt);
}

// Ten rays, 36 degrees apart, turned by 0.2 so that none points straight up. Odd rays are
// shortened to 0.6, and each starts 35 percent of the way out: for size 44 the long ones run from
// 15.4 to 44 px and the short ones from about 9.2 to 26.4.
void Burst(Canvas& canvas, Vec at, float size)
{
    for (int i = 0; i < 10; ++i)
    {
        const float angle = static_cast<float>(i) * 2.0f * Pi / 10.0f + 0.2f;
        const float length = size * (i % 2 == 0 ? 1.0f : 0.6f);
        const Vec tip = Art::Up(at, angle, length);
        const Vec base = Art::Up(at, angle, length * 0.35f);
        canvas.Line(base.x, base.y, tip.x, tip.y, 5.0f, Spark);
    }
    canvas.FillCircle(at.x, at.y, size * 0.25f, sf::Color(255, 255, 230, 220));
}

// Seven puffs centred on x, with i - 3 running from -3 to 3, so a spread of 22 reaches 66 px to
// either side. Every second puff sits 8 px higher to break up the row.
void Dust(Canvas& canvas, float x, float ground, float spread)
{
    for (int i = 0; i < 7; ++i)
    {
        const float dx = static_cast<float>(i - 3) * spread;
        canvas.FillCircle(x + dx, ground - 8.0f - static_cast<float>(i % 2) * 8.0f, 12.0f,
                          sf::Color(200, 190, 170, 140));
    }
}

void DrawHeavy(Canvas& canvas, const Pose& pose, const Palette& palette, Vec foot, const Effects& effects)
{
    const HeavyJoints joints = HeavyJointsOf(pose, foot);
    const float ground = foot.y;

    // Six faint discs of shrinking radius, from 70 down to 25 px, overlap into a shadow that is
    // darkest in the middle. They are centred on the ground line, close to the frame's bottom
    // edge, so little more than their upper halves show. The shadow follows hipX, as the body
    // does.
    for (int r = 0; r < 6; ++r)
    {
        canvas.FillCircle(foot.x + pose.hipX, ground, 70.0f - static_cast<float>(r) * 9.0f,
                          sf::Color(0, 0, 0, 16));
    }
    // Used for both legs with the colour as the only other difference. Thigh and shin angles must
    // be combined exactly as in HipHeight, or the feet no longer meet the ground.
    const auto leg = [&](float thigh, float knee, sf::Color plate) {
        const Vec kneeAt = Art::Along(joints.hip, thigh, HeavyLegs.thigh);
        Vec ankle = Art::Along(kneeAt, thigh - knee, HeavyLegs.shin);
        // HipHeight already puts the lower ankle at this level, so the limit changes nothing
        // visible while the two agree. It keeps a sole from dropping below the ground line through
        // rounding.
        ankle.y = std::min(ankle.y, ground - HeavyLegs.foot);
        HeavyThigh(canvas, joints.hip, kneeAt, plate, palette);
        HeavyShin(canvas, kneeAt, ankle, plate, palette);
        HeavyFoot(canvas, ankle, plate, palette);
    };

    // The far side in shade first: arm, leg; then the body; then the near leg, arm and shield.
    const Vec backElbow = Art::Along(joints.backShoulder, pose.backArm, 70.0f);
    const Vec backHand = Art::Along(backElbow, pose.backArm + pose.backElbow, 66.0f);
    HeavyUpperArm(canvas, joints.backShoulder, backElbow, palette.plateDark);
    HeavyForearm(canvas, backElbow, backHand, palette.plateDark, palette);
    leg(pose.backThigh, pose.backKnee, palette.plateDark);
    HeavyHips(canvas, joints.hip, pose.torso, palette);
    HeavyTorso(canvas, joints.hip, pose.torso, palette, pose.eye);
    HeavyHead(canvas, joints.neck, pose.torso + pose.head, palette, pose.eye);
    leg(pose.frontThigh, pose.frontKnee, palette.plate);
    const Vec elbow = Art::Along(joints.shoulder, pose.frontArm, 70.0f);
    const Vec hand = Art::Along(elbow, pose.frontArm + pose.frontElbow, 62.0f);
    HeavyUpperArm(canvas, joints.shoulder, elbow, palette.plate);
    HeavyForearm(canvas, elbow, hand, palette.plate, palette);
    HeavyShoulder(canvas, joints.shoulder, pose.torso, palette);
    // Painted last of the body so the slab covers the hand and forearm that hold it. Its tilt
    // comes straight from the pose, so bending the arm moves the shield without turning it.
    HeavyShield(canvas, hand, pose.tool, palette);

    if (effects.impact)
    {
        // The point is given in the shield's frame, 6 px in front of its front edge at x = 40, so
        // the burst stays on the slab's face however it tilts.
        Burst(canvas, Art::Place({46.0f, -40.0f}, hand, pose.tool), 44.0f);
        Dust(canvas, foot.x + pose.hipX + 30.0f, ground, 22.0f);
    }
    if (effects.sparks)
    {
        Burst(canvas, Art::Place({44.0f, -60.0f}, hand, pose.tool), 40.0f);
    }
}

// The red robot: slim and quick, a bat in its front hand.
const Legs RedLegs{88.0f, 92.0f, 16.0f};

struct RedJoints
{
    Vec hip;
    Vec chest;  ///< the top of the spine, where the torso sits
    Vec neck;
    Vec shoulder;
};

// Works up a chain: hip, then chest from the hip, then neck and shoulder from the chest. One lean
// turns them all, so the spine stays straight, and the order can't change because each step reads
// the one before.
RedJoints RedJointsOf(const Pose& pose, Vec foot)
{
    RedJoints joints;
    joints.hip = {foot.x + pose.hipX, foot.y - HipHeight(pose, RedLegs)};
    joints.chest = Art::Place({0.0f, -38.0f}, joints.hip, pose.torso);
    joints.neck = Art::Place({4.0f, -84.0f}, joints.chest, pose.torso);
    joints.shoulder = Art::Place({0.0f, -70.0f}, joints.chest, pose.torso);
    return joints;
}

// The sole lies exactly 16 px below the ankle, the same as RedLegs.foot, so it rests on the ground
// line; the two numbers belong together.
void RedFoot(Canvas& canvas, Vec ankle, sf::Color plate, const Palette& palette)
{
    canvas.Shape(
        Art::Placed({{-14.0f, -4.0f}, {18.0f, -4.0f}, {38.0f, 8.0f}, {38.0f, 16.0f}, {-16.0f, 16.0f}}, ankle,
                    0.0f),
        plate, 2.5f, Outline);
    canvas.Shape(Art::Placed({{-16.0f, 12.0f}, {38.0f, 12.0f}, {38.0f, 16.0f}, {-16.0f, 16.0f}}, ankle, 0.0f),
                 palette.joint, 0.0f, Outline);
}

void RedThigh(Canvas& canvas, Vec hip, Vec knee, sf::Color plate, const Palette& palette)
{
    canvas.Capsule(hip, knee, 13.0f, 10.0f, plate, 2.5f, Outline);
    // The knee cap belongs to the thigh here, not to the shin as on the heavy robot. That is why
    // DrawRed paints this leg's shin first and the thigh over it.
    canvas.Disc(knee, 11.0f, palette.trim, 2.5f, Outline);
    canvas.FillCircle(knee.x, knee.y, 4.0f, palette.joint);
}

void RedShin(Canvas& canvas, Vec knee, Vec ankle, sf::Color plate, const Palette& palette)
{
    canvas.Line(knee.x, knee.y, ankle.x, ankle.y, 6.0f, palette.joint);
    // The plate starts 15 percent of the way down, about 14 px of the 92 px shin; above that the
    // bare rod runs on up to the knee.
    const Vec mid = knee + (ankle - knee) * 0.15f;
    canvas.Capsule(mid, ankle, 11.0f, 7.0f, plate, 2.5f, Outline);
    const float angle = std::atan2(ankle.x - knee.x, ankle.y - knee.y);
    Weather(canvas, palette, {{2.0f, 50.0f}}, knee, -angle);
}

void RedPelvis(Canvas& canvas, Vec hip, float lean, const Palette& palette)
{
    canvas.Shape(Art::Placed({{-22.0f, -10.0f}, {22.0f, -10.0f}, {18.0f, 12.0f}, {-18.0f, 12.0f}}, hip, lean),
                 palette.plateDark, 2.5f, Outline);
}

// The exposed spine between pelvis and chest: three vertebrae on a rod.
void RedSpine(Canvas& canvas, Vec hip, Vec chest, const Palette& palette)
{
    canvas.Line(hip.x, hip.y, chest.x, chest.y, 6.0f, palette.joint);
    for (int i = 0; i < 3; ++i)
    {
        const Vec at = hip + (chest - hip) * (0.25f + 0.25f * static_cast<float>(i));
        canvas.Disc(at, 7.0f, palette.trim, 2.0f, Outline);
    }
}

// The origin is the chest's lower edge and not the hip, which leaves the gap where the spine
// shows. The fins below use the same frame, so they keep their place on the back at any lean.
void RedTorso(Canvas& canvas, Vec chest, float lean, const Palette& palette)
{
    canvas.Shape(Art::Placed({{-20.0f, 0.0f},
                              {22.0f, 0.0f},
                              {34.0f, -46.0f},
                              {28.0f, -86.0f},
                              {-26.0f, -88.0f},
                              {-30.0f, -40.0f}},
                             chest, lean),
                 palette.plate, 2.5f, Outline);
    // A white racing stripe down the chest.
    canvas.Shape(Art::Placed({{16.0f, -84.0f},
                              {26.0f, -84.0f},
                              {30.0f, -46.0f},
                              {14.0f, -6.0f},
                              {8.0f, -6.0f},
                              {20.0f, -46.0f}},
                             chest, lean),
                 palette.trim, 0.0f, Outline);
    Weather(canvas, palette, {{-12.0f, -30.0f}, {6.0f, -64.0f}}, chest, lean);
}

// Two fins along the back: the upper one and the lower one.
const std::vector<Vec> UpperFin = {{-24.0f, -84.0f}, {-58.0f, -98.0f}, {-46.0f, -72.0f}, {-28.0f, -58.0f}};
// Both fins hold coordinates relative to the chest joint. RedLimbs shifts them by roughly the
// middle of these corners to centre the loose pieces, so a reshaped fin needs its shift adjusted
// there.
const std::vector<Vec> LowerFin = {{-28.0f, -50.0f}, {-54.0f, -52.0f}, {-40.0f, -30.0f}, {-24.0f, -18.0f}};

void RedFin(Canvas& canvas, const std::vector<Vec>& fin, Vec chest, float lean, const Palette& palette)
{
    canvas.Shape(Art::Placed(fin, chest, lean), palette.trim, 2.5f, Outline);
}

void RedHead(Canvas& canvas, Vec neck, float tilt, const Palette& palette, float eye)
{
    const Vec centre = Art::Place({4.0f, -24.0f}, neck, tilt);
    const Vec antennaTip = Art::Place({-14.0f, -66.0f}, neck, tilt);
    const Vec antennaBase = Art::Place({-8.0f, -40.0f}, neck, tilt);
    // The antenna goes first so the skull, painted next, covers its root.
    canvas.Line(antennaBase.x, antennaBase.y, antennaTip.x, antennaTip.y, 4.0f, Outline);
    canvas.FillCircle(antennaTip.x, antennaTip.y, 4.0f, Art::Scaled(palette.light, std::min(1.0f, eye)));
    canvas.Shape(Art::Ellipse(centre, 26.0f, 23.0f, tilt), palette.plate, 2.5f, Outline);
    // A round mono-eye in a dark socket on the front.
    const Vec socket = Art::Place({16.0f, -22.0f}, neck, tilt);
    canvas.Disc(socket, 10.0f, Outline, 0.0f, Outline);
    const sf::Color light = eye > 1.0f ? sf::Color(255, 255, 255) : Art::Scaled(palette.light, eye);
    canvas.Glow(socket, 6.0f, light, EyeHalo);
    canvas.Shape(
        Art::Placed({{-22.0f, -30.0f}, {-4.0f, -46.0f}, {0.0f, -42.0f}, {-18.0f, -24.0f}}, neck, tilt),
        palette.trim, 0.0f, Outline);
}

void RedShoulder(Canvas& canvas, Vec shoulder, float lean, const Palette& palette)
{
    canvas.Shape(Art::Ellipse(Art::Place({0.0f, -2.0f}, shoulder, lean), 18.0f, 14.0f, lean), palette.trim,
                 2.5f, Outline);
}

void RedUpperArm(Canvas& canvas, Vec shoulder, Vec elbow, sf::Color plate)
{
    canvas.Capsule(shoulder, elbow, 10.0f, 8.0f, plate, 2.5f, Outline);
}

void RedForearm(Canvas& canvas, Vec elbow, Vec hand, sf::Color plate, const Palette& palette)
{
    canvas.Capsule(elbow, hand, 8.0f, 10.0f, plate, 2.5f, Outline);
    canvas.Disc(hand, 8.0f, palette.joint, 2.5f, Outline);
}

// A metal bat from its grip at the hand along angle: a taped handle, then the barrel.
void RedBat(Canvas& canvas, Vec grip, float angle, const Palette& palette)
{
    // The negative length runs backward from the hand, so the bat spans 120 px from 16 behind the
    // grip to 104 in front, and the hand closes around the handle and not its end.
    const Vec knob = Art::Up(grip, angle, -16.0f);
    const Vec taper = Art::Up(grip, angle, 34.0f);
    const Vec end = Art::Up(grip, angle, 104.0f);
    canvas.Capsule(knob, taper, 5.0f, 5.0f, Outline, 2.0f, Outline);
    canvas.Capsule(taper, end, 5.0f, 11.0f, palette.weapon, 2.5f, Outline);
    const Vec shine0 = Art::Up(grip, angle, 50.0f);
    const Vec shine1 = Art::Up(grip, angle, 96.0f);
    // Starting from the origin makes this a 4 px sideways vector and not a point. The highlight is
    // offset by it near the handle and by 1.6 times as much near the tip, so it follows the barrel
    // as it widens.
    const Vec side = Art::Up({0.0f, 0.0f}, angle - Pi * 0.5f, 4.0f);
    canvas.Line(shine0.x + side.x, shine0.y + side.y, shine1.x + side.x * 1.6f, shine1.y + side.y * 1.6f,
                3.0f, sf::Color(255, 255, 255, 120));
    canvas.FillCircle(knob.x, knob.y, 7.0f, palette.joint);
}

// The bat's sweep since the previous frame, as a pale ring sector around the hand.
void SwingTrail(Canvas& canvas, Vec hand, float from, float to)
{
    // The ring is centred on where the hand is now, not where it was a frame ago. Its outer radius
    // of 110 px is close to the bat's reach of 104 px plus its rounded end, so the trail and the
    // tip line up.
    canvas.FillPolygon(Art::Sweep(hand, from, to, 40.0f, 110.0f, 14), sf::Color(255, 246, 220, 120));
}

// Same scheme as DrawHeavy with three differences in order: the trail lies behind the whole body,
// each shin goes under its thigh, and the bat is painted before the front arm so that the hand
// closes over the grip.
void DrawRed(Canvas& canvas, const Pose& pose, const Palette& palette, Vec foot, const Effects& effects)
{
    const RedJoints joints = RedJointsOf(pose, foot);
    const float ground = foot.y;

    for (int r = 0; r < 6; ++r)
    {
        canvas.FillCircle(foot.x + pose.hipX, ground, 44.0f - static_cast<float>(r) * 6.0f,
                          sf::Color(0, 0, 0, 16));
    }
    const auto leg = [&](float thigh, float knee, sf::Color plate) {
        const Vec kneeAt = Art::Along(joints.hip, thigh, RedLegs.thigh);
        Vec ankle = Art::Along(kneeAt, thigh - knee, RedLegs.shin);
        ankle.y = std::min(ankle.y, ground - RedLegs.foot);
        RedShin(canvas, kneeAt, ankle, plate, palette);
        RedThigh(canvas, joints.hip, kneeAt, plate, palette);
        RedFoot(canvas, ankle, plate, palette);
    };
    // The front arm is worked out long before it is painted, because the trail behind the body
    // already needs the hand's position.
    const Vec elbow = Art::Along(joints.shoulder, pose.frontArm, 62.0f);
    const Vec hand = Art::Along(elbow, pose.frontArm + pose.frontElbow, 56.0f);
    if (effects.trail)
    {
        SwingTrail(canvas, hand, effects.trailFrom, pose.tool);
    }

    const Vec backShoulder = Art::Place({-8.0f, -66.0f}, joints.chest, pose.torso);
    const Vec backElbow = Art::Along(backShoulder, pose.backArm, 62.0f);
    const Vec backHand = Art::Along(backElbow, pose.backArm + pose.backElbow, 56.0f);
    RedUpperArm(canvas, backShoulder, backElbow, palette.plateDark);
    RedForearm(canvas, backElbow, backHand, palette.plateDark, palette);
    leg(pose.backThigh, pose.backKnee, palette.plateDark);
    RedFin(canvas, UpperFin, joints.chest, pose.torso, palette);
    RedFin(canvas, LowerFin, joints.chest, pose.torso, palette);
    RedSpine(canvas, joints.hip, joints.chest, palette);
    RedPelvis(canvas, joints.hip, pose.torso, palette);
    RedTorso(canvas, joints.chest, pose.torso, palette);
    RedHead(canvas, joints.neck, pose.torso + pose.head, palette, pose.eye);
    leg(pose.frontThigh, pose.frontKnee, palette.plate);
    RedBat(canvas, hand, pose.tool, palette);
    RedUpperArm(canvas, joints.shoulder, elbow, palette.plate);
    RedForearm(canvas, elbow, hand, palette.plate, palette);
    RedShoulder(canvas, joints.shoulder, pose.torso, palette);

    if (effects.impact)
    {
        // Placed 100 px along the bat, just short of its tip at 104.
        Burst(canvas, Art::Up(hand, pose.tool, 100.0f), 40.0f);
    }
    if (effects.sparks)
    {
        Burst(canvas, Art::Place({24.0f, -40.0f}, joints.chest, pose.torso), 30.0f);
    }
}

// The robots roll on a wheel of half their body width plus 5 px (120 and 100 px wide bodies) and
// are drawn at these scales.
constexpr float HeavyWheelRadius = 65.0f;
constexpr float HeavyScale = 0.6f;
constexpr float RedWheelRadius = 55.0f;
constexpr float RedScale = 0.4f;

// A sheet is one row of equal frames, the robot standing on the middle of each frame's bottom edge.
using Drawer = std::function<void(Canvas&, const Pose&, const Palette&, Vec, const Effects&)>;

// The sheet tables fill this by position and leave out pivotLift, which each robot sets afterwards
// in a loop.
struct Sheet
{
    std::string name;  ///< the file name without ending, as the enemy asks for it
    int frameW = 0;
    int frameH = 0;
    float duration = 0.1f;  ///< seconds per frame
    std::vector<Pose> poses;
    // At -1 no frame matches, so looping sheets show no burst.
    int impactFrame = -1;  ///< the frame the blow lands on
    bool trail = false;    ///< the held tool leaves a trail as it swings
    /// Sheet pixels from the feet up to the pivot: the enemy's body origin is the centre of the wheel
    /// it rolls on, a wheel radius above the floor, and the sprite is drawn there.
    float pivotLift = 0.0f;
};

bool MakeSheet(const Sheet& sheet, const Drawer& draw, const Palette& palette, const fs::path& path)
{
    const int frames = static_cast<int>(sheet.poses.size());
    // Two pixels are kept free under the ground line. The robot stands in the middle, so widening
    // a frame adds equal room on both sides: the bash at 520 px has 95 px more on each side than
    // the 330 px frames.
    const Vec foot(static_cast<float>(sheet.frameW) * 0.5f, static_cast<float>(sheet.frameH) - 2.0f);
    const auto drawFrame = [&](Canvas& frame, int i) {
        Effects effects;
        effects.impact = i == sheet.impactFrame;
        // Frame 0 is compared with itself, which keeps the index from going negative and gives a
        // change of 0, so the first frame never has a trail.
        const float previous = sheet.poses[static_cast<size_t>(std::max(0, i - 1))].tool;
        // The trail needs a turn of more than 0.5 rad and ends one frame after the blow. For the
        // red swing, frames 1 to 3 turn the bat by 1.6, 1.0 and 1.2 and show it. Frames 4 and 5
        // also turn by more than 0.5, but they carry the bat back and stay plain.
        effects.trail = sheet.trail && i <= sheet.impactFrame + 1 &&
                        std::abs(sheet.poses[static_cast<size_t>(i)].tool - previous) > 0.5f;
        effects.trailFrom = previous;
        draw(frame, sheet.poses[static_cast<size_t>(i)], palette, foot, effects);
    };
    return SaveGridSheet(SheetGrid::Row(frames, sheet.frameW, sheet.frameH), drawFrame, path);
}

// The text names base + ".png" as its picture, so it has to match the path SkinPictures gives that
// sheet's job.
bool MakeInfo(const Sheet& sheet, const std::string& base, const fs::path& path)
{
    return WriteTextFile(path,
                         SingleRowInfoText(base + ".png", sheet.name, static_cast<int>(sheet.poses.size()),
                                           static_cast<float>(sheet.frameW), static_cast<float>(sheet.frameH),
                                           sheet.duration, sheet.pivotLift));
}

struct Limb
{
    std::string file;                                        ///< under the skin's "limbs" folder
    std::function<void(Canvas&, const Palette&, Vec)> draw;  ///< draws the part around the given centre
};

// Each part is drawn upright at rest, shifted so its outline is roughly centred on the given
// point. The foot, for example, spans x from -38 to 58 and y from -6 to 26, so its middle is (10,
// 10) and the ankle goes that far up and left. Arm and leg pieces repeat the lengths of the front
// limbs in DrawHeavy (70, 62, 100, 110) as two halves, so a length changed there must be changed
// here.
std::vector<Limb> HeavyLimbs()
{
    return {
        {"shield.png",
         [](Canvas& c, const Palette& p, Vec at) { HeavyShield(c, at + Vec(0.0f, 20.0f), 0.0f, p); }},
        {"arm1.png", [](Canvas& c, const Palette& p,
                        Vec at) { HeavyUpperArm(c, at - Vec(0.0f, 35.0f), at + Vec(0.0f, 35.0f), p.plate); }},
        {"arm2.png",
         [](Canvas& c, const Palette& p, Vec at) {
             HeavyForearm(c, at - Vec(0.0f, 31.0f), at + Vec(0.0f, 31.0f), p.plate, p);
         }},
        {"feet.png",
         [](Canvas& c, const Palette& p, Vec at) { HeavyFoot(c, at - Vec(10.0f, 10.0f), p.plate, p); }},
        {"head.png",
         [](Canvas& c, const Palette& p, Vec at) { HeavyHead(c, at + Vec(-5.0f, 22.0f), 0.0f, p, 1.0f); }},
        {"hips.png", [](Canvas& c, const Palette& p, Vec at) { HeavyHips(c, at, 0.0f, p); }},
        {"leg1.png", [](Canvas& c, const Palette& p,
                        Vec at) { HeavyThigh(c, at - Vec(0.0f, 50.0f), at + Vec(0.0f, 50.0f), p.plate, p); }},
        {"leg2.png", [](Canvas& c, const Palette& p,
                        Vec at) { HeavyShin(c, at - Vec(0.0f, 55.0f), at + Vec(0.0f, 55.0f), p.plate, p); }},
        {"shoulder.png", [](Canvas& c, const Palette& p, Vec at) { HeavyShoulder(c, at, 0.0f, p); }},
        {"torso.png",
         [](Canvas& c, const Palette& p, Vec at) { HeavyTorso(c, at + Vec(0.0f, 90.0f), 0.0f, p, 1.0f); }},
    };
}

// Built like HeavyLimbs, with segment lengths of 62 and 56 for the arm and 88 and 92 for the leg
// taken over from DrawRed and RedLegs. The names are written to disk as they stand, spaces
// included, so renaming one produces a different file.
std::vector<Limb> RedLimbs()
{
    return {
        {"arme.png", [](Canvas& c, const Palette& p, Vec at) { RedBat(c, at + Vec(0.0f, 50.0f), 0.0f, p); }},
        {"avant bras.png",
         [](Canvas& c, const Palette& p, Vec at) {
             RedForearm(c, at - Vec(0.0f, 28.0f), at + Vec(0.0f, 28.0f), p.plate, p);
         }},
        {"bassin.png", [](Canvas& c, const Palette& p, Vec at) { RedPelvis(c, at, 0.0f, p); }},
        {"biceps.png", [](Canvas& c, const Palette& p,
                          Vec at) { RedUpperArm(c, at - Vec(0.0f, 31.0f), at + Vec(0.0f, 31.0f), p.plate); }},
        {"epaule.png", [](Canvas& c, const Palette& p, Vec at) { RedShoulder(c, at, 0.0f, p); }},
        {"genoux.png", [](Canvas& c, const Palette& p,
                          Vec at) { RedThigh(c, at - Vec(0.0f, 44.0f), at + Vec(0.0f, 44.0f), p.plate, p); }},
        {"jambe.png", [](Canvas& c, const Palette& p,
                         Vec at) { RedShin(c, at - Vec(0.0f, 46.0f), at + Vec(0.0f, 46.0f), p.plate, p); }},
        {"tete.png",
         [](Canvas& c, const Palette& p, Vec at) { RedHead(c, at + Vec(0.0f, 30.0f), 0.0f, p, 1.0f); }},
        {"torse.png",
         [](Canvas& c, const Palette& p, Vec at) { RedTorso(c, at + Vec(0.0f, 44.0f), 0.0f, p); }},
        {"truc dorsale.png",
         [](Canvas& c, const Palette& p, Vec at) { RedFin(c, UpperFin, at + Vec(40.0f, 78.0f), 0.0f, p); }},
        {"truc dorsale2.png",
         [](Canvas& c, const Palette& p, Vec at) { RedFin(c, LowerFin, at + Vec(40.0f, 36.0f), 0.0f, p); }},
        {"vertebre.png", [](Canvas& c, const Palette& p,
                            Vec at) { RedSpine(c, at + Vec(0.0f, 20.0f), at - Vec(0.0f, 20.0f), p); }},
        {"pied.png",
         [](Canvas& c, const Palette& p, Vec at) { RedFoot(c, at - Vec(10.0f, 6.0f), p.plate, p); }},
    };
}

// Everything needed to make one robot's pictures. Each skin gets the full set of sheets, one hit
// image and all limbs: 14 pictures per skin for the heavy robot and 17 for the red one.
struct Robot
{
    std::string folder;  ///< under Assets/Sprites/Entities/Enemy/GroundEnemy/
    std::vector<Skin> skins;
    std::vector<Sheet> sheets;
    std::string hitImage;
    int hitW = 0;
    int hitH = 0;
    float hitOriginX = 0.5f;  ///< the enemy centres its hit image here, as a share of the width
    Pose hitPose;
    Drawer draw;
    std::vector<Limb> limbs;
};

// Frames of 330 x 500 shown at 0.6: about 200 x 300 pixels in the level, the size of its body. The
// bash's frames are wider so the shield stays in them.
Robot HeavyRobot()
{
    Robot robot;
    robot.folder = "heavyRobot";
    robot.skins = HeavySkins();
    robot.draw = DrawHeavy;
    robot.limbs = HeavyLimbs();

    Pose stand;
    stand.frontArm = 0.2f;
    stand.frontElbow = 1.2f;
    stand.backArm = -0.15f;
    stand.backElbow = 0.45f;
    // Deeper knees lower the hip through HipHeight, with no height set anywhere: the hip drops
    // from about 235.9 to 232.4 px, so the breath sinks 3.5 sheet pixels, or about 2 at the drawn
    // scale.
    Pose sink = stand;
    sink.frontKnee = 0.46f;
    sink.backKnee = 0.36f;
    sink.frontThigh = 0.22f;
    sink.backThigh = -0.08f;
    sink.torso = 0.1f;
    sink.head = 0.06f;
    sink.backArm = -0.1f;
    sink.tool = 0.04f;

    // Both thighs share one base angle so that the stride swings each leg through the same range,
    // from -0.30 to 0.34. With the standing pose's split of 0.14 and -0.14 one leg would reach
    // further than the other.
    Pose march = stand;
    march.torso = 0.14f;
    march.frontKnee = 0.3f;
    march.backKnee = 0.3f;
    march.frontThigh = 0.02f;
    march.backThigh = 0.02f;

    // The shield bash: braced and drawn back, a step in, and the slab driven forward on frame 6.
    Pose windUp = stand;
    windUp.hipX = -12.0f;
    windUp.torso = -0.22f;
    windUp.head = 0.12f;
    windUp.frontThigh = 0.5f;
    windUp.frontKnee = 0.9f;
    windUp.backThigh = -0.2f;
    windUp.backKnee = 0.5f;
    windUp.frontArm = -0.1f;
    windUp.frontElbow = 1.7f;
    windUp.backArm = 0.5f;
    windUp.backElbow = 0.9f;
    windUp.tool = -0.25f;
    // Poses are copies, so coil takes over whatever it doesn't set, including the shield's tilt
    // and both arms. A change to windUp therefore carries into it, just as one to lunge carries
    // into bash.
    Pose coil = windUp;
    coil.hipX = -18.0f;
    coil.torso = -0.3f;
    coil.frontKnee = 1.05f;
    coil.backKnee = 0.7f;
    Pose lunge = stand;
    lunge.hipX = 8.0f;
    lunge.torso = 0.25f;
    lunge.frontThigh = 0.7f;
    lunge.frontKnee = 0.7f;
    lunge.backThigh = -0.45f;
    lunge.backKnee = 0.15f;
    lunge.frontArm = 0.9f;
    lunge.frontElbow = 0.9f;
    lunge.backArm = -0.6f;
    lunge.backElbow = 0.6f;
    lunge.tool = 0.1f;
    Pose bash = lunge;
    // The hip goes from -18 in coil to 8 in lunge and 12 here, which moves the whole robot 30 px
    // forward over two frames. The wide split of the legs also lowers the hip to about 203 px,
    // against 236 when standing.
    bash.hipX = 12.0f;
    bash.torso = 0.36f;
    bash.head = -0.1f;
    bash.frontThigh = 0.85f;
    bash.frontKnee = 0.75f;
    bash.backThigh = -0.6f;
    bash.backKnee = 0.05f;
    bash.frontArm = 1.25f;
    bash.frontElbow = 0.3f;
    bash.backArm = -1.0f;
    bash.backElbow = 0.4f;
    bash.tool = 0.3f;
    bash.eye = 1.2f;
    Pose recover = stand;
    recover.hipX = 12.0f;
    recover.torso = 0.2f;
    recover.frontThigh = 0.5f;
    recover.frontKnee = 0.55f;
    recover.backThigh = -0.3f;
    recover.backKnee = 0.2f;
    recover.frontArm = 0.9f;
    recover.frontElbow = 0.7f;

    // In the attack, frames 1 and 3 have no key of their own and are filled in through Mix. The 6
    // after the key list is the impact frame and must stay equal to the key of bash, or the burst
    // appears on another pose.
    robot.sheets = {
        {"idle", 330, 500, 0.24f, Breath(4, stand, sink), -1, false},
        {"walk", 330, 500, 0.11f, Stride(8, march, 0.32f, 0.5f, 0.3f), -1, false},
        {"attack", 520, 500, 0.08f,
         Art::Keyed<Pose>(8, {{0, stand}, {2, windUp}, {4, coil}, {5, lunge}, {6, bash}, {7, recover}}, Mix),
         6, false},
    };

    for (Sheet& sheet : robot.sheets)
    {
        // Turns a radius in level pixels into sheet pixels by undoing the drawing scale: 65 / 0.6
        // is about 108.3. A new scale therefore changes the texts as well as the size on screen.
        sheet.pivotLift = HeavyWheelRadius / HeavyScale;
    }

    robot.hitImage = "hit.png";
    robot.hitW = 330;
    robot.hitH = 500;
    // Puts the robot's ground point at 330 * 0.4 = 132 px instead of the middle, which leaves more
    // of the picture for the shield held out in front.
    robot.hitOriginX = 0.4f;
    robot.hitPose = stand;
    robot.hitPose.hipX = 4.0f;
    robot.hitPose.torso = -0.16f;
    robot.hitPose.head = -0.3f;
    robot.hitPose.frontThigh = 0.35f;
    robot.hitPose.frontKnee = 0.6f;
    robot.hitPose.backThigh = -0.22f;
    robot.hitPose.backKnee = 0.45f;
    robot.hitPose.frontArm = 0.8f;
    robot.hitPose.frontElbow = 1.0f;
    robot.hitPose.backArm = 0.6f;
    robot.hitPose.backElbow = 0.3f;
    robot.hitPose.tool = -0.2f;
    // Above 1, so the eye flashes white as the blow lands on it.
    robot.hitPose.eye = 2.0f;
    return robot;
}

// Frames of 300 x 400 shown at 0.4; the swing's frames are wider so the bat stays in them.
Robot RedRobot()
{
    Robot robot;
    robot.folder = "RedRobot";
    robot.skins = RedSkins();
    robot.draw = DrawRed;
    robot.limbs = RedLimbs();

    // The bat rests on the shoulder, pointing back and up.
    Pose ready;
    ready.torso = 0.1f;
    ready.frontThigh = 0.24f;
    ready.frontKnee = 0.4f;
    ready.backThigh = -0.26f;
    ready.backKnee = 0.3f;
    ready.frontArm = 0.2f;
    // Added to the arm's 0.2 this turns the forearm to 2.5 rad from hanging down, so it points up
    // and the hand comes close to the shoulder where the bat lies.
    ready.frontElbow = 2.3f;
    ready.backArm = -0.3f;
    ready.backElbow = 0.9f;
    ready.tool = -0.75f;
    Pose bounce = ready;
    bounce.frontKnee = 0.6f;
    bounce.backKnee = 0.5f;
    bounce.frontThigh = 0.32f;
    bounce.backThigh = -0.18f;
    bounce.torso = 0.16f;
    bounce.tool = -0.85f;

    Pose trot = ready;
    trot.torso = 0.22f;
    trot.frontThigh = 0.05f;
    trot.backThigh = 0.05f;
    trot.frontKnee = 0.35f;
    trot.backKnee = 0.35f;

    // The swing: cocked far back, around over the shoulder, level and forward on frame 2.
    Pose cock = ready;
    cock.hipX = -8.0f;
    cock.torso = -0.15f;
    cock.head = 0.15f;
    cock.frontThigh = 0.4f;
    cock.frontKnee = 0.5f;
    cock.backThigh = -0.35f;
    cock.backKnee = 0.55f;
    cock.frontArm = -0.2f;
    cock.frontElbow = 2.2f;
    cock.backArm = 0.4f;
    cock.backElbow = 1.0f;
    cock.tool = -1.25f;
    Pose over = cock;
    over.hipX = 0.0f;
    over.torso = 0.1f;
    over.frontArm = 0.7f;
    over.frontElbow = 1.5f;
    over.tool = 0.35f;
    Pose hit = ready;
    hit.hipX = 8.0f;
    hit.torso = 0.25f;
    hit.head = -0.15f;
    hit.frontThigh = 0.75f;
    hit.frontKnee = 0.7f;
    hit.backThigh = -0.5f;
    hit.backKnee = 0.1f;
    hit.frontArm = 0.7f;
    hit.frontElbow = 0.8f;
    hit.backArm = -1.0f;
    hit.backElbow = 0.5f;
    hit.tool = 1.35f;
    hit.eye = 1.2f;
    // Copied from hit, so it keeps the eye at 1.2. Blending this pose into settle at 0.6 still
    // gives 1.08, so the eye stays white on frames 2 to 4 and returns to the theme's colour on
    // frame 5.
    Pose follow = hit;
    follow.hipX = 8.0f;
    follow.torso = 0.35f;
    follow.frontArm = 0.9f;
    follow.frontElbow = 0.2f;
    follow.tool = 2.55f;
    Pose settle = ready;
    settle.hipX = 6.0f;
    settle.frontArm = 0.5f;
    settle.frontElbow = 0.9f;
    settle.tool = 1.2f;

    // The 2 is the position of hit in this list, so a pose inserted before it has to move that
    // number too.
    Sheet attack{"ATTACK", 500, 400, 0.07f, {cock, over, hit, follow}, 2, true};
    // Two blends finish the swing without poses of their own. The bat's angle goes from 2.55 to
    // 2.55 - 1.35 * 0.6 = 1.74 here and to 0.225 in the next frame, on its way back to the resting
    // -0.75. That makes six frames, or 0.42 s.
    attack.poses.push_back(Mix(follow, settle, 0.6f));
    attack.poses.push_back(Mix(settle, ready, 0.5f));

    robot.sheets = {
        {"IDLE", 300, 400, 0.16f, Breath(4, ready, bounce), -1, false},
        {"WALK", 300, 400, 0.08f, Stride(8, trot, 0.42f, 0.65f, 0.4f), -1, false},
        attack,
    };

    for (Sheet& sheet : robot.sheets)
    {
        // 55 / 0.4 = 137.5 sheet pixels. The loop runs after the list is built so that it reaches
        // the attack sheet as well.
        sheet.pivotLift = RedWheelRadius / RedScale;
    }

    robot.hitImage = "HIT.png";
    robot.hitW = 300;
    robot.hitH = 400;
    robot.hitOriginX = 0.5f;
    robot.hitPose = ready;
    robot.hitPose.hipX = 0.0f;
    robot.hitPose.torso = -0.35f;
    robot.hitPose.head = -0.4f;
    robot.hitPose.frontThigh = 0.45f;
    robot.hitPose.frontKnee = 0.6f;
    robot.hitPose.backThigh = -0.2f;
    robot.hitPose.backKnee = 0.6f;
    robot.hitPose.frontArm = 0.2f;
    robot.hitPose.frontElbow = 1.6f;
    robot.hitPose.backArm = 0.8f;
    robot.hitPose.backElbow = 0.4f;
    robot.hitPose.tool = -0.5f;
    robot.hitPose.eye = 2.0f;
    return robot;
}

// One picture to make: where it goes below the game's folder and how it is drawn into a file.
// Every picture of one skin; the animation texts are written at once, they cost nothing.
std::vector<FileJob> SkinPictures(const Robot& robot, const Skin& skin)
{
    const std::string folder =
        "Assets/Sprites/Entities/Enemy/GroundEnemy/" + robot.folder + "/" + skin.folder;
    std::vector<FileJob> pictures;
    for (const Sheet& sheet : robot.sheets)
    {
        const std::string base = folder + "/" + sheet.name;
        // Uses only sheet, robot and skin, which refer to the caller's objects. The string base
        // ends with this turn of the loop, so the job's body must not read it, although the
        // capture would let it compile.
        pictures.push_back({base + ".png", [&](const fs::path& path) {
                                return MakeSheet(sheet, robot.draw, skin.palette, path);
                            }});
        Ensure(base + "_Info.txt", [&](const fs::path& path) { return MakeInfo(sheet, base, path); });
    }
    pictures.push_back({folder + "/" + robot.hitImage, [&](const fs::path& path) {
                            Canvas canvas(static_cast<unsigned>(robot.hitW),
                                          static_cast<unsigned>(robot.hitH));
                            Effects effects;
                            effects.sparks = true;
                            // The same 2 px margin as in MakeSheet, with the ground point placed
                            // by the robot's own share of the width and not always in the middle.
                            const Vec foot(static_cast<float>(robot.hitW) * robot.hitOriginX,
                                           static_cast<float>(robot.hitH) - 2.0f);
                            robot.draw(canvas, robot.hitPose, skin.palette, foot, effects);
                            return canvas.Save(path);
                        }});
    for (const Limb& limb : robot.limbs)
    {
        pictures.push_back({folder + "/limbs/" + limb.file, [&](const fs::path& path) {
                                // A roomy square with the part around its centre. The tallest
                                // piece, the shield at 258 px, runs from y = 50 to 308, so it fits
                                // with space for its outline.
                                Canvas canvas(360, 360);
                                limb.draw(canvas, skin.palette, {180.0f, 180.0f});
                                return canvas.SaveTrimmed(path);
                            }});
    }
    return pictures;
}

// Every picture of every skin, drawn and written by the kit's workers.
void GenerateRobots(const std::vector<Robot>& robots)
{
    std::vector<FileJob> jobs;
    for (const Robot& robot : robots)
    {
        for (const Skin& skin : robot.skins)
        {
            std::vector<FileJob> pictures = SkinPictures(robot, skin);
            std::move(pictures.begin(), pictures.end(), std::back_inserter(jobs));
        }
    }
    // Called once for both robots, so the workers share one list of 141 jobs. The jobs point into
    // robots, so they must be finished before the caller's vector goes away.
    EnsureAll(std::move(jobs));
}

using Synth::Signal;

// A motor winding down: a buzzing saw whose pitch falls from fromHz to toHz. Unlike Synth::Glide it
// starts at once and dies along the way, as power is cut.
Signal WindDown(float seconds, float fromHz, float toHz)
{
    Signal signal = Synth::Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float u = Synth::TimeOf(i) / seconds;
        // The phase is summed sample by sample because the pitch keeps changing; frequency times
        // time would give the wrong pitch and clicks. The fall is by equal ratios, so going from
        // 520 to 40 Hz passes about 144 Hz at the halfway point and not 280.
        phase += (fromHz * std::pow(toHz / fromHz, u)) / static_cast<float>(Synth::Rate);
        // Keeps the phase between 0 and 1, which the saw in the next step needs to stay between -1
        // and 1.
        phase -= std::floor(phase);
        const float saw = 2.0f * phase - 1.0f;
        // The volume rises over the first 5 percent to avoid a click, 35 ms of a 0.7 s sound, and
        // falls in a straight line to nothing at the end.
        signal[i] = saw * (1.0f - u) * std::min(1.0f, u * 20.0f);
    }
    return signal;
}

// A metal foot coming down: the thud of its weight and the clank of its plates.
Signal Footstep(float hz, float clankHz, uint32_t seed)
{
    Signal signal;
    // The signal starts empty, so its length comes from the layers laid into it. The clank follows
    // the thud by 8 ms and the hiss by 20 ms, both quieter, so the weight is heard first. The hiss
    // takes seed + 1 to get different noise from the thud, which is why callers keep their seeds
    // more than one apart.
    Synth::AddAt(signal, Synth::Thud(0.2f, hz, 0.5f, seed), 0.0f);
    Synth::AddAt(signal, Synth::Clang(0.16f, clankHz, {1.0f, 1.47f, 2.09f, 2.71f}, 0.03f), 0.008f, 0.35f);
    Synth::AddAt(signal, Synth::Whoosh(0.08f, 1800.0f, 5200.0f, seed + 1u), 0.02f, 0.15f);  // hydraulic hiss
    return signal;
}

struct EnemySound
{
    std::string name;  ///< under Assets/Sounds/Ennemy/
    Signal signal;
    float peak = 0.6f;
};

// Each sound has fixed seeds, so a new run uses the same inputs. The walk steps and the bat hits
// come in two variants that differ in pitch and seed.
std::vector<EnemySound> EnemySounds()
{
    std::vector<EnemySound> sounds;
    sounds.push_back({"Walk.wav", Footstep(58.0f, 620.0f, 8101u), 0.5f});
    sounds.push_back({"Walk2.wav", Footstep(66.0f, 700.0f, 8201u), 0.5f});

    Signal death;
    Synth::AddAt(death, Synth::Clang(0.5f, 240.0f, {1.0f, 1.52f, 2.31f, 3.1f}, 0.12f), 0.0f, 0.7f);
    Synth::AddAt(death, Synth::Crackle(0.6f, 900.0f, 8301u), 0.0f, 0.6f);
    Synth::AddAt(death, WindDown(0.7f, 520.0f, 40.0f), 0.05f, 0.35f);
    // The body drops as the motor dies: the wind-down starts at 0.05 s and has lost about four
    // fifths of its volume by 0.62 s, so the thud stands out against it.
    Synth::AddAt(death, Synth::Thud(0.35f, 44.0f, 1.0f, 8302u), 0.62f, 1.0f);
    sounds.push_back({"Death.wav", death, 0.7f});

    Signal damaged;
    Synth::AddAt(damaged, Synth::Clang(0.3f, 410.0f, {1.0f, 1.38f, 2.17f, 2.95f, 3.8f}, 0.07f), 0.0f);
    Synth::AddAt(damaged, Synth::Crackle(0.25f, 1400.0f, 8401u), 0.01f, 0.5f);
    Synth::AddAt(damaged, Synth::Thud(0.12f, 90.0f, 0.4f, 8402u), 0.0f, 0.5f);
    sounds.push_back({"Damaged.wav", damaged, 0.6f});

    Signal swing = Synth::Whoosh(0.32f, 160.0f, 1900.0f, 8501u);
    sounds.push_back({"Sword/Swing.wav", swing, 0.55f});

    Signal bat;
    Synth::AddAt(bat, Synth::Clang(0.32f, 520.0f, {1.0f, 2.76f, 5.4f}, 0.08f), 0.0f);
    Synth::AddAt(bat, Synth::Thud(0.14f, 110.0f, 0.7f, 8601u), 0.0f, 0.8f);
    sounds.push_back({"Sword/BatHit.wav", bat, 0.6f});
    Signal bat2;
    Synth::AddAt(bat2, Synth::Clang(0.3f, 610.0f, {1.0f, 2.76f, 5.4f}, 0.07f), 0.0f);
    Synth::AddAt(bat2, Synth::Thud(0.14f, 96.0f, 0.8f, 8701u), 0.0f, 0.9f);
    sounds.push_back({"Sword/BatHit2.wav", bat2, 0.6f});

    Signal shield;
    Synth::AddAt(shield, Synth::Thud(0.4f, 52.0f, 0.9f, 8801u), 0.0f);
    Synth::AddAt(shield, Synth::Clang(0.6f, 300.0f, {1.0f, 1.59f, 2.14f, 2.65f, 3.3f}, 0.16f), 0.004f, 0.7f);
    sounds.push_back({"Shield/ShieldHit.wav", shield, 0.7f});
    return sounds;
}
}

void GenerateEnemyAssets()
{
    GenerateRobots({HeavyRobot(), RedRobot()});
    // EnemySounds mixes all its signals before the loop starts, whatever Ensure then does with
    // them; only the conversion to samples and the writing happen inside the callback.
    for (const EnemySound& sound : EnemySounds())
    {
        Ensure("Assets/Sounds/Ennemy/" + sound.name, [&](const fs::path& path) {
            return WriteSound(path, Synth::ToPcm(sound.signal, sound.peak));
        });
    }
}
}
