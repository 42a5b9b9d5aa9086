/*
 * Draws the player's animation sheets from a table of key poses, writes a frame text beside each
 * sheet and synthesises the player's sounds. PlayerStates holds the table; for a given frame
 * PoseAt blends the two keys around it, DrawFighter turns the result into joints, limbs and blade,
 * and MakeSheet lays the frames in one row. The defaults of Pose are the guard stance from which
 * PoseBuilder and Crouch start, so changing one default moves many states at once. Sounds take a
 * separate path: small synth pieces are layered into float signals and become PCM at the very end.
 * GeneratePlayerAssets drives both halves, handing Ensure a path and a maker for each output.
 */
#include "GeneratorKit.h"
#include "PlayerPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The player's sheets for every state but Walk and Run (those come with the footstep sounds in
// MediaAssets), the hit flash shader every entity shares, and the player's own sounds. The fighter
// is drawn from a posed skeleton so every state keeps one body, one blade and one scale.
namespace Gen
{
namespace
{

// Larger than the walk and run frames so a swung or raised blade stays inside; the body keeps their
// size and stands on the same pivot at the bottom centre.
constexpr int FrameW = 480;
constexpr int FrameH = 480;

// Alpha 80 of 255 lets the background show through; the trail is drawn before the limbs, so the
// body stays solid on top of it.
const sf::Color Trail(200, 240, 255, 80);

// Angles in radians. Limbs hang from their joint: 0 points straight down, positive swings toward
// the facing side (+x). The torso and the blade stand up: 0 points straight up, positive leans
// toward the facing side. Distances in pixels, hip height measured up from the ground line.
struct Pose
{
    float hipX = 0.0f;
    // Each leg is two 88-pixel bones, 176 in all, so 172 leaves the legs nearly straight. In this
    // stance the front foot would reach about 174 below the hip, and DrawFighter stops it at the
    // ground line.
    float hipHeight = 172.0f;
    float torso = 0.08f;
    float head = 0.0f;  ///< extra tilt of the head on the torso
    float frontThigh = 0.22f;
    // The shin's own angle is thigh minus knee: 0.22 - 0.2 gives 0.02 here, an almost vertical
    // front shin.
    float frontKnee = 0.2f;  ///< the shin folds back by this much
    float backThigh = -0.22f;
    float backKnee = 0.12f;
    float frontArm = 0.5f;
    // The forearm's own angle is arm plus elbow, the opposite sign to the knee: 0.5 + 0.9 = 1.4
    // points it almost level in front.
    float frontElbow = 0.9f;  ///< the forearm folds forward by this much
    float backArm = -0.3f;
    float backElbow = 0.6f;
    // An absolute angle, independent of the arm and torso, so moving the arm carries the hilt
    // along without turning the blade.
    float blade = 0.7f;
    bool sheathed = false;  ///< blade on the back, hands free
};

// Blends two poses field by field, t = 0 giving a and t = 1 giving b. A field added to Pose must
// be added here too, or blended frames silently fall back to its default.
Pose Mix(const Pose& a, const Pose& b, float t)
{
    // Angles are blended as plain numbers and never wrapped, so the table chooses the direction of
    // a swing: from -1.9 to 2.2 the blade passes through 0, straight overhead, rather than taking
    // the shorter way below the hand.
    const auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    Pose pose;
    pose.hipX = lerp(a.hipX, b.hipX);
    pose.hipHeight = lerp(a.hipHeight, b.hipHeight);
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
    pose.blade = lerp(a.blade, b.blade);
    // A flag has no halfway value, so the blade changes place in one step; at exactly t = 0.5 the
    // later pose already decides.
    pose.sheathed = t < 0.5f ? a.sheathed : b.sheathed;
    return pose;
}

// A pose pinned to a frame number; the frames between two keys are computed by PoseAt.
struct Key
{
    int frame = 0;
    Pose pose;
};

// One animation state, filled by position in PlayerStates, so reordering these fields would
// silently change what the table's values mean. The trailing pivot fields may be left out and then
// stay 0.
struct StateSheet
{
    std::string name;
    int frames = 1;
    float duration = 0.08f;  ///< seconds per frame
    // This shapes the drawn poses after the last key and is not passed on to the info text.
    bool loops = false;      ///< a loop eases its last frame back into the first key
    // At least one key is needed, since PoseAt falls back on the last one, and frame numbers must
    // rise: the distance between neighbouring keys is a divisor.
    std::vector<Key> keys;   ///< by frame, the first at frame 0
    std::vector<int> dust;   ///< frames where a foot or the blade meets the ground
    /// Frame pixels from the feet to the pivot, up and forward: the hang is drawn from the ledge's
    /// corner, which is half the body's width ahead of and a body height above its feet.
    float pivotLift = 0.0f;
    float pivotShift = 0.0f;
};

// Finds the pose for a frame by blending the first pair of keys that encloses it. In HeavyAttack,
// frame 4 lies between keys 3 and 5, so t = (4 - 3) / 2 = 0.5. A frame that carries a key comes
// out as that key's pose.
Pose PoseAt(const StateSheet& sheet, int frame)
{
    const std::vector<Key>& keys = sheet.keys;
    for (size_t k = 0; k + 1 < keys.size(); ++k)
    {
        // Both ends are inclusive, so an inner key's frame is taken by the earlier pair with t =
        // 1, which gives the same pose as t = 0 of the next pair.
        if (frame >= keys[k].frame && frame <= keys[k + 1].frame)
        {
            const float span = static_cast<float>(keys[k + 1].frame - keys[k].frame);
            return Mix(keys[k].pose, keys[k + 1].pose, static_cast<float>(frame - keys[k].frame) / span);
        }
    }
    // Reached for frames past the last key. A single key has nothing to ease towards, so it is
    // held instead.
    if (sheet.loops && keys.size() > 1)
    {
        // The span runs to the frame count, not to the last frame, so the first key is not shown
        // twice in a row. Idle has 8 frames and its last key at 4: frame 6 is halfway back, frame
        // 7 three quarters, and frame 8 would be frame 0 again.
        const float span = static_cast<float>(sheet.frames - keys.back().frame);
        return Mix(keys.back().pose, keys.front().pose, static_cast<float>(frame - keys.back().frame) / span);
    }
    // A state that does not loop holds its last key for the remaining frames.
    return keys.back().pose;
}

// The points that several parts of DrawFighter need, in frame pixels with y growing downward.
// Knees, feet and the back hand are worked out where they are drawn.
struct Joints
{
    sf::Vector2f hip;
    sf::Vector2f neck;
    sf::Vector2f shoulder;
    sf::Vector2f hand;  ///< the front hand, holding the blade
};

// Walks up from the hip and then out along the front arm, each bone starting where the last one
// ended. In the guard stance the hip lands at x = 240, y = 476 - 172 = 304.
Joints JointsOf(const Pose& pose, float cx, float ground)
{
    Joints joints;
    joints.hip = {cx + pose.hipX, ground - pose.hipHeight};
    joints.neck = Art::Up(joints.hip, pose.torso, 130.0f);
    // The arms hang 12 pixels below the neck along the torso, so they lean with the body.
    joints.shoulder = Art::Up(joints.hip, pose.torso, 118.0f);
    // The lengths 58 and 50 must match those in the arm lambda of DrawFighter; otherwise the blade
    // would float beside the drawn hand.
    const sf::Vector2f elbow = Art::Along(joints.shoulder, pose.frontArm, 58.0f);
    joints.hand = Art::Along(elbow, pose.frontArm + pose.frontElbow, 50.0f);
    return joints;
}

// The blade's sweep since the previous frame, as a pale ring sector around the hand.
void DrawTrail(Canvas& canvas, sf::Vector2f hand, float from, float to)
{
    // The sector is centred on the hand's present position, so it shows the blade's turn but not
    // the distance the hand travelled since the last frame.
    canvas.FillPolygon(Art::Sweep(hand, from, to, 36.0f, 106.0f, 12), Trail);
}

// Builds the blade from its hilt point: the tip 100 pixels along the angle, the pommel 16 the
// opposite way, and the guard 13 to each side at a right angle.
void DrawBlade(Canvas& canvas, sf::Vector2f hilt, float angle)
{
    const sf::Vector2f guardA = Art::Up(hilt, angle + Pi * 0.5f, 13.0f);
    const sf::Vector2f guardB = Art::Up(hilt, angle - Pi * 0.5f, 13.0f);
    const sf::Vector2f pommel = Art::Up(hilt, angle + Pi, 16.0f);
    const sf::Vector2f tip = Art::Up(hilt, angle, 100.0f);
    canvas.Line(pommel.x, pommel.y, hilt.x, hilt.y, 6.0f, PlayerPalette::SuitShade);
    // The wide edge line goes first, so the narrower steel line over it leaves about 2 pixels of
    // edge showing on each side. The guard comes last and covers the join.
    canvas.Line(hilt.x, hilt.y, tip.x, tip.y, 9.0f, PlayerPalette::SteelEdge);
    canvas.Line(hilt.x, hilt.y, tip.x, tip.y, 5.0f, PlayerPalette::Steel);
    canvas.Line(guardA.x, guardA.y, guardB.x, guardB.y, 6.0f, PlayerPalette::Guard);
}

// Draws one frame from back to front, so the order of the calls decides what hides what.
// previousBlade is the blade angle one frame earlier and matters only for the trail.
void DrawFighter(Canvas& canvas, const Pose& pose, float previousBlade, bool trail, bool dust)
{
    const float cx = static_cast<float>(FrameW) * 0.5f;
    const float ground = static_cast<float>(FrameH) - 4.0f;
    const Joints joints = JointsOf(pose, cx, ground);

    // Six faint discs shrink from radius 34 to 11.5 and overlap, so the shadow is darkest in the
    // middle. It follows half of the hip's shift, staying closer to the pivot than the body does.
    for (int r = 0; r < 6; ++r)
    {
        canvas.FillCircle(cx + pose.hipX * 0.5f, ground, 34.0f - static_cast<float>(r) * 4.5f,
                          sf::Color(0, 0, 0, 18));
    }
    // The turn must exceed 0.45 radians in one frame, so slow follow-through leaves no trail.
    // LightAttack1 goes from -0.9 to 1.9 in two frames, 1.4 each, and gets one; its next steps of
    // 0.25 do not.
    if (trail && !pose.sheathed && std::abs(pose.blade - previousBlade) > 0.45f)
    {
        DrawTrail(canvas, joints.hand, previousBlade, pose.blade);
    }

    // Draws one leg from the shared hip; thigh and knee are angles as in Pose.
    const auto leg = [&](float thigh, float knee, sf::Color colour) {
        const sf::Vector2f kneeAt = Art::Along(joints.hip, thigh, 88.0f);
        sf::Vector2f foot = Art::Along(kneeAt, thigh - knee, 88.0f);
        // A foot that would sink below the ground is pulled up to it, which shortens the drawn
        // shin. This keeps the feet planted when the hips dip, as in Idle, and lets the crouches
        // use approximate angles. A foot above the line is left there.
        foot.y = std::min(foot.y, ground);
        canvas.Line(joints.hip.x, joints.hip.y, kneeAt.x, kneeAt.y, 16.0f, colour);
        canvas.Line(kneeAt.x, kneeAt.y, foot.x, foot.y, 14.0f, colour);
        // The shoe reaches 7 pixels behind the ankle and 17 ahead, so it shows the facing side.
        canvas.FillRect(static_cast<int>(foot.x) - 7, static_cast<int>(foot.y) - 8, 24, 9, colour);
    };
    // The bones repeat the ones in JointsOf; for the front arm the hand computed here is therefore
    // the same point the blade is drawn from.
    const auto arm = [&](float upper, float elbowBend, sf::Color colour) {
        const sf::Vector2f elbow = Art::Along(joints.shoulder, upper, 58.0f);
        const sf::Vector2f hand = Art::Along(elbow, upper + elbowBend, 50.0f);
        canvas.Line(joints.shoulder.x, joints.shoulder.y, elbow.x, elbow.y, 12.0f, colour);
        canvas.Line(elbow.x, elbow.y, hand.x, hand.y, 10.0f, colour);
        canvas.FillCircle(hand.x, hand.y, 7.0f, PlayerPalette::Skin);
    };

    // Far limbs in the darker shade first, then the body, then the near side.
    if (pose.sheathed)
    {
        // The sheathed blade starts 60 pixels up the torso and leans 0.7 radians further back than
        // it. Drawn before the limbs, it stays behind the body.
        const sf::Vector2f back = Art::Up(joints.hip, pose.torso, 60.0f);
        DrawBlade(canvas, back, pose.torso - 0.7f);
    }
    leg(pose.backThigh, pose.backKnee, PlayerPalette::SuitShade);
    arm(pose.backArm, pose.backElbow, PlayerPalette::SuitShade);
    canvas.Line(joints.hip.x, joints.hip.y, joints.neck.x, joints.neck.y, 30.0f, PlayerPalette::Suit);
    canvas.FillRect(static_cast<int>(joints.hip.x) - 16, static_cast<int>(joints.hip.y) - 6, 32, 10,
                    PlayerPalette::Guard);  // belt
    const sf::Vector2f headAt = Art::Up(joints.neck, pose.torso + pose.head, 34.0f);
    // The hair is a slightly larger disc shifted 8 pixels back and up, and the face drawn over it
    // leaves a rim of hair at the back of the head.
    const sf::Vector2f hairAt = Art::Up(headAt, pose.torso + pose.head - 1.2f, 8.0f);
    canvas.FillCircle(hairAt.x, hairAt.y, 26.0f, PlayerPalette::SuitShade);
    canvas.FillCircle(headAt.x, headAt.y, 24.0f, PlayerPalette::Skin);
    const sf::Vector2f eye = Art::Up(headAt, pose.torso + pose.head + 1.3f, 12.0f);
    canvas.FillCircle(eye.x, eye.y, 3.0f, sf::Color(30, 40, 50));
    leg(pose.frontThigh, pose.frontKnee, PlayerPalette::Suit);
    // The held blade lies over the body and near leg but under the front arm, whose fist then
    // covers the grip.
    if (!pose.sheathed)
    {
        DrawBlade(canvas, joints.hand, pose.blade);
    }
    arm(pose.frontArm, pose.frontElbow, PlayerPalette::Suit);

    if (dust)
    {
        // Seven puffs spread from -54 to 54 pixels around the hip, alternately 6 and 13 above the
        // ground. They follow the full hip shift and, being drawn last, cover the feet.
        for (int i = 0; i < 7; ++i)
        {
            const float dx = static_cast<float>(i - 3) * 18.0f;
            canvas.FillCircle(cx + pose.hipX + dx, ground - 6.0f - static_cast<float>(i % 2) * 7.0f, 9.0f,
                              sf::Color(210, 196, 170, 150));
        }
    }
}

// Renders the state's frames side by side in one row. MakeInfo describes the same row, so the two
// must agree on frame size and count.
bool MakeSheet(const StateSheet& sheet, const fs::path& path)
{
    const auto drawFrame = [&sheet](Canvas& frame, int i) {
        const Pose pose = PoseAt(sheet, i);
        // Frame 0 has no predecessor, so it is compared with itself and gets no trail, in loops as
        // well. The name test below matters for other states: DodgeForeward turns the blade from
        // 0.7 to 2.0 in its first step, enough for a trail if it counted as a cut.
        const float previousBlade = i > 0 ? PoseAt(sheet, i - 1).blade : pose.blade;
        const bool dust = std::find(sheet.dust.begin(), sheet.dust.end(), i) != sheet.dust.end();
        // Only cuts leave a trail; a dodge or a fall only carries the blade.
        const bool trail = sheet.name.find("Attack") != std::string::npos;
        DrawFighter(frame, pose, previousBlade, trail, dust);
    };
    return SaveGridSheet(SheetGrid::Row(sheet.frames, FrameW, FrameH), drawFrame, path);
}

using Synth::Signal;

// A blade cuts the air sooner and thinner than a swung weight: the band peaks earlier and is narrower.
const Synth::WhooshShape BladeAir{0.6f, 0.35f};
// A body blow or a landing is softer than metal: a smaller, slower pitch drop and duller grit.
const Synth::ThudShape BodyBlow{1.2f, 0.015f, 0.15f};

// Fixes the air shape for blades, so callers choose just length, frequency range and noise seed.
Signal Swish(float seconds, float lowHz, float highHz, uint32_t seed)
{
    return Synth::Whoosh(seconds, lowHz, highHz, seed, BladeAir);
}

// The same idea for impacts: the BodyBlow shape is shared, while pitch and grit vary with the
// caller.
Signal BodyThud(float seconds, float hz, float grit, uint32_t seed)
{
    return Synth::Thud(seconds, hz, grit, seed, BodyBlow);
}

// A grunt: a buzzing voice pitch under two vocal resonances, in a short swell.
Signal Grunt(float seconds, float pitchHz, float formantHz, uint32_t seed)
{
    // The sound is built as source and filter: a pulse wave with breath noise is fed through two
    // resonators side by side, and their sum is shaped by a volume curve.
    Noise noise(seed);
    Signal signal = Synth::Silence(seconds);
    float voice = 0.0f;
    // Two resonators (two-pole band passes) give the voice its vowel.
    const auto resonator = [](float hz, float width) {
        // r is the pole radius, derived from the bandwidth. It stays below 1 for a positive width,
        // which keeps the feedback from growing without end; a narrower band brings it closer to 1
        // and rings longer. The returned pair weights the last output and the one before it.
        const float r = std::exp(-Pi * width / static_cast<float>(Synth::Rate));
        return std::pair<float, float>{2.0f * r * std::cos(2.0f * Pi * hz / static_cast<float>(Synth::Rate)),
                                       -r * r};
    };
    const auto [a1, a2] = resonator(formantHz, 120.0f);
    // The second resonance sits at 2.6 times the first with a wider band: a formant of 620 Hz puts
    // it at 1612 Hz.
    const auto [b1, b2] = resonator(formantHz * 2.6f, 200.0f);
    float y1 = 0.0f, y2 = 0.0f, z1 = 0.0f, z2 = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        // The pitch starts 25 percent high and settles within a few times 0.05 seconds: 130 Hz
        // begins at 162.5.
        const float pitch = pitchHz * (1.0f + 0.25f * std::exp(-t / 0.05f));  // breaks downward
        // voice is the position within the current cycle. Adding the step per sample, rather than
        // multiplying time by pitch, keeps the wave continuous while the pitch changes, and the
        // floor wraps it back into 0 to 1.
        voice += pitch / static_cast<float>(Synth::Rate);
        voice -= std::floor(voice);
        // The pulse is high for 15 percent of the cycle and slightly negative for the rest: 0.15 x
        // 1 - 0.85 x 0.18 is about 0, so hardly any constant offset enters the filters.
        const float source = (voice < 0.15f ? 1.0f : -0.18f) + (noise.Next() - 0.5f) * 0.8f;
        const float y = source + a1 * y1 + a2 * y2;
        // The older output has to be shifted before the newer one is overwritten, or both history
        // values would be the same sample.
        y2 = y1;
        y1 = y;
        const float z = source + b1 * z1 + b2 * z2;
        z2 = z1;
        z1 = z;
        // The sine brings the grunt to silence at both ends, so it starts and stops without a
        // click; the decay pulls the loudest point forward to about 40 percent of the length.
        const float swell = std::sin(Pi * std::min(1.0f, t / seconds)) * std::exp(-t / seconds);
        signal[i] = (y + 0.5f * z) * swell;
    }
    return signal;
}

// A bell-like note: a few inharmonic partials with their own decays.
Signal Chime(float seconds, float hz)
{
    Signal signal = Synth::Silence(seconds);
    // Each pair is a frequency ratio and a starting level. Ratios slightly off whole numbers, such
    // as 2.01 and 4.2, keep the partials from fusing into one plain tone.
    const float partials[][2] = {{1.0f, 1.0f}, {2.01f, 0.5f}, {3.0f, 0.25f}, {4.2f, 0.15f}};
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        for (const auto& [ratio, level] : partials)
        {
            // Higher partials fade sooner: ratio 1 decays at a rate of 5 per second, ratio 4.2 at
            // 11.4, so the note starts bright and ends nearly pure.
            signal[i] += std::sin(2.0f * Pi * hz * ratio * t) * level * std::exp(-t * (3.0f + 2.0f * ratio));
        }
    }
    return signal;
}

// Layers a quiet scuff of air, at a quarter of the gain, over a body thud. The signal starts empty
// and relies on AddAt to make room. The scuff uses seed + 1 so that its noise differs from the
// thud's.
Signal Footsteps(float hz, float grit, uint32_t seed)
{
    Signal signal;
    Synth::AddAt(signal, BodyThud(0.12f, hz, grit, seed), 0.0f);
    Synth::AddAt(signal, Swish(0.06f, 900.0f, 2400.0f, seed + 1u), 0.0f, 0.25f);
    return signal;
}

Signal HeartBeat()
{
    // The silence sets the full length: the second beat ends at 0.24 + 0.14 = 0.38 seconds,
    // leaving about half a second of rest, so repeated playing would keep a pause between the
    // pairs.
    Signal signal = Synth::Silence(0.9f);
    Synth::AddAt(signal, BodyThud(0.16f, 48.0f, 0.1f, 4001u), 0.0f);
    Synth::AddAt(signal, BodyThud(0.14f, 56.0f, 0.1f, 4002u), 0.24f, 0.7f);
    return signal;
}

// The rage is ready again: three notes rising a fifth and an octave.
Signal RageReady()
{
    // The notes start 0.09 seconds apart but last at least 0.5, so they overlap into a chord; the
    // last one rings longest and ends at 0.18 + 0.7 = 0.88 seconds.
    Signal signal;
    Synth::AddAt(signal, Chime(0.5f, 660.0f), 0.0f);
    Synth::AddAt(signal, Chime(0.5f, 990.0f), 0.09f);
    Synth::AddAt(signal, Chime(0.7f, 1320.0f), 0.18f);
    return signal;
}

// The rage takes hold: a low roar that swells under a rising buzz, ending in a burst.
Signal RageActivation()
{
    const float seconds = 0.9f;
    Noise noise(5150u);
    Signal signal = Synth::Silence(seconds);
    float phase = 0.0f;
    float low = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        const float u = t / seconds;
        // The buzz climbs from 90 to 450 Hz with the square of the progress u, slowly at first.
        // Summing the phase sample by sample avoids jumps in the wave as the pitch moves.
        phase += (90.0f + 360.0f * u * u) / static_cast<float>(Synth::Rate);
        phase -= std::floor(phase);
        const float saw = 2.0f * phase - 1.0f;
        // A one-pole low-pass that moves 5 percent of the way to each new noise sample. It removes
        // most of the noise's strength, which is why low is multiplied by 3 in the mix.
        low += 0.05f * ((noise.Next() * 2.0f - 1.0f) - low);
        // The first factor reaches full level at u = 0.4, after 0.36 seconds, while the second
        // falls steadily to 0.4, so the roar builds and then gives way to the burst.
        signal[i] = (saw * 0.4f + low * 3.0f) * std::min(1.0f, u * 2.5f) * (1.0f - 0.6f * u);
    }
    // The burst runs from 0.55 to 0.85 seconds, inside the 0.9 already reserved.
    Synth::AddAt(signal, BodyThud(0.3f, 60.0f, 0.8f, 5151u), 0.55f, 0.9f);
    return signal;
}

// A steel ring on top of a swish, for the charged cut.
Signal Ring(float seconds, float hz)
{
    Signal signal = Synth::Silence(seconds);
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        // The overtone at 2.76 times the base is not a whole multiple, which makes it sound like
        // struck metal; 1480 Hz gives about 4085. The decay scales with the length, so any
        // duration ends at about 4 percent of its starting level.
        signal[i] = (std::sin(2.0f * Pi * hz * t) + 0.4f * std::sin(2.0f * Pi * hz * 2.76f * t)) *
                    std::exp(-t / (seconds * 0.3f));
    }
    return signal;
}

// Mixes parts, each with its own gain, part k starting at k x spacing seconds. Without a spacing
// they are stacked at the start; FlurryAttack's 0.08 puts its four swishes at 0, 0.08, 0.16 and
// 0.24.
Signal Combined(std::initializer_list<std::pair<Signal, float>> parts, float spacing = 0.0f)
{
    Signal signal;
    float offset = 0.0f;
    for (const auto& [part, gain] : parts)
    {
        Synth::AddAt(signal, part, offset, gain);
        offset += spacing;
    }
    return signal;
}

// A finished signal with its file name, which may include a subfolder such as Combos.
struct PlayerSound
{
    std::string name;  ///< under Assets/Sounds/Player/
    Signal signal;
    // Passed to Synth::ToPcm when the file is written, and 0.6 for the entries that name no level.
    float peak = 0.6f;
};

// Synthesises the complete list up front, unlike the sheets, which are drawn inside the maker
// given to Ensure. Layers within a sound get different seeds so that their noise is not identical.
std::vector<PlayerSound> PlayerSounds()
{
    std::vector<PlayerSound> sounds;
    sounds.push_back({"Walk.wav", Footsteps(62.0f, 0.4f, 6101u), 0.5f});
    sounds.push_back({"Run2.wav", Footsteps(78.0f, 0.7f, 6201u), 0.55f});
    sounds.push_back({"DashAttack.wav", Combined({{Swish(0.3f, 300.0f, 3800.0f, 6301u), 1.0f},
                                                  {BodyThud(0.1f, 90.0f, 0.6f, 6302u), 0.4f}})});
    sounds.push_back({"Dodge.wav", Swish(0.38f, 180.0f, 1400.0f, 6401u), 0.5f});
    sounds.push_back({"Hurt.wav", Combined({{Grunt(0.26f, 130.0f, 620.0f, 6501u), 1.0f},
                                            {BodyThud(0.12f, 70.0f, 0.5f, 6502u), 0.6f}})});
    sounds.push_back({"Hurt2.wav", Combined({{Grunt(0.32f, 110.0f, 520.0f, 6601u), 1.0f},
                                             {BodyThud(0.14f, 60.0f, 0.5f, 6602u), 0.6f}})});
    sounds.push_back({"HeartBeat.wav", HeartBeat(), 0.7f});
    sounds.push_back({"RageCooldownFinished.wav", RageReady(), 0.5f});
    sounds.push_back({"RageActivation.wav", RageActivation(), 0.6f});
    sounds.push_back({"Combos/Light1.wav", Swish(0.18f, 600.0f, 4200.0f, 6701u)});
    sounds.push_back({"Combos/Light2.wav", Swish(0.17f, 800.0f, 5000.0f, 6801u)});
    sounds.push_back({"Combos/Light3.wav", Swish(0.22f, 500.0f, 3600.0f, 6901u)});
    sounds.push_back({"Combos/Light4.wav", Combined({{Swish(0.26f, 400.0f, 3000.0f, 7001u), 1.0f},
                                                     {BodyThud(0.12f, 110.0f, 0.3f, 7002u), 0.3f}})});
    sounds.push_back({"Combos/HeavyAttack.wav", Combined({{Swish(0.34f, 200.0f, 2200.0f, 7101u), 1.0f},
                                                          {BodyThud(0.3f, 55.0f, 0.9f, 7102u), 0.9f}},
                                                         0.18f)});
    sounds.push_back({"Combos/ChargedAttack.wav", Combined({{Swish(0.36f, 300.0f, 4000.0f, 7201u), 1.0f},
                                                            {Ring(0.5f, 1480.0f), 0.25f}})});
    sounds.push_back({"Combos/JumpAttack.wav", Combined({{Swish(0.2f, 500.0f, 3800.0f, 7301u), 1.0f},
                                                         {Swish(0.2f, 600.0f, 4400.0f, 7302u), 0.8f}},
                                                        0.12f)});
    sounds.push_back({"Combos/DashAttack.wav", Swish(0.24f, 700.0f, 5200.0f, 7401u)});
    sounds.push_back({"Combos/FlurryAttack.wav", Combined({{Swish(0.12f, 900.0f, 5000.0f, 7501u), 1.0f},
                                                           {Swish(0.12f, 800.0f, 4600.0f, 7502u), 0.9f},
                                                           {Swish(0.12f, 1000.0f, 5200.0f, 7503u), 1.0f},
                                                           {Swish(0.14f, 700.0f, 4400.0f, 7504u), 0.9f}},
                                                          0.08f)});
    sounds.push_back(
        {"Combos/FallAttack.wav",
         Combined({{Swish(0.3f, 150.0f, 1600.0f, 7601u), 0.7f}, {BodyThud(0.35f, 50.0f, 1.0f, 7602u), 1.0f}},
                  0.22f),
         0.7f});
    return sounds;
}

std::string BaseOf(const StateSheet& sheet)
{
    // The state's name doubles as its folder. The picture and the info text both build on this
    // base, so they stay together, and the text names the picture by the same path.
    return "Assets/Sprites/Entities/Player/" + sheet.name + "/animation";
}

// The animation tool's own format, as the walk and run sheets have it.
bool MakeInfo(const StateSheet& sheet, const fs::path& path)
{
    return WriteTextFile(path, SingleRowInfoText(BaseOf(sheet) + ".png", sheet.name, sheet.frames,
                                                 static_cast<float>(FrameW), static_cast<float>(FrameH),
                                                 sheet.duration, sheet.pivotLift, sheet.pivotShift));
}

// A pose from the guard stance with the named changes; keeps the state table below readable.
struct PoseBuilder
{
    // Starts as the guard stance. Each setter overwrites only the fields it names and returns the
    // builder for chaining, so where two calls touch the same field the later one wins.
    Pose pose;
    PoseBuilder& Hip(float x, float height)
    {
        pose.hipX = x;
        pose.hipHeight = height;
        return *this;
    }
    // Moves the hip sideways and keeps its height. After Crouch use this rather than Hip, which
    // would replace the height computed to keep the foot on the ground.
    PoseBuilder& Shift(float x)
    {
        pose.hipX = x;
        return *this;
    }
    // Leaving out the second argument sets the head tilt back to 0, even if an earlier call had
    // changed it.
    PoseBuilder& Torso(float lean, float head = 0.0f)
    {
        pose.torso = lean;
        pose.head = head;
        return *this;
    }
    PoseBuilder& Legs(float frontThigh, float frontKnee, float backThigh, float backKnee)
    {
        pose.frontThigh = frontThigh;
        pose.frontKnee = frontKnee;
        pose.backThigh = backThigh;
        pose.backKnee = backKnee;
        return *this;
    }
    PoseBuilder& Arms(float frontArm, float frontElbow, float backArm, float backElbow)
    {
        pose.frontArm = frontArm;
        pose.frontElbow = frontElbow;
        pose.backArm = backArm;
        pose.backElbow = backElbow;
        return *this;
    }
    PoseBuilder& Blade(float angle)
    {
        pose.blade = angle;
        return *this;
    }
    PoseBuilder& Sheathed()
    {
        pose.sheathed = true;
        return *this;
    }
    operator Pose() const { return pose; }  // implicit, so the tables below read as poses
};

// Returns a fresh builder by value, so table entries cannot inherit changes from one another.
PoseBuilder P() { return {}; }

// Feet flat on the ground for a crouch of the given depth (0 standing, 1 deep).
PoseBuilder Crouch(float depth)
{
    // The knee folds faster than the thigh lifts, which brings the foot back under the body as the
    // crouch deepens.
    const float thigh = 0.22f + 0.9f * depth;
    const float knee = 0.2f + 1.7f * depth;
    // The height is the vertical reach of the front leg, less 4 pixels, so the foot lands just
    // below the ground line and DrawFighter's clamp sets it flat. Depth 1 gives thigh 1.12 and
    // knee 1.9, so about 38 + 63 - 4 = 97; depth 0 gives about 170.
    const float height = 88.0f * std::cos(thigh) + 88.0f * std::cos(thigh - knee) - 4.0f;
    return P().Hip(0.0f, height).Legs(thigh, knee, -0.22f + 0.5f * depth, 0.12f + 1.3f * depth);
}

std::vector<StateSheet> PlayerStates()
{
    // The named poses are shared between states so that one animation can begin or end exactly
    // where another does: hang serves GrabCorner and ClimbCorner, tuck serves Jump and JumpAttack.
    const Pose guard = P();
    // Only the upper body and the hip height change; the legs keep their angles, and the ground
    // clamp holds both feet still while the hip sinks 4 pixels.
    const Pose breathe = P().Hip(0.0f, 168.0f).Torso(0.12f).Arms(0.52f, 0.95f, -0.28f, 0.65f).Blade(0.75f);
    const Pose tuck = P().Hip(0.0f, 190.0f)
                          .Torso(0.25f)
                          .Legs(1.5f, 2.3f, 0.6f, 1.9f)
                          .Arms(0.9f, 0.6f, -0.6f, 1.1f)
                          .Blade(0.3f);
    const Pose drop = P().Hip(0.0f, 176.0f)
                          .Torso(0.05f)
                          .Legs(0.45f, 0.6f, -0.35f, 0.5f)
                          .Arms(2.2f, 0.4f, -2.0f, -0.3f)
                          .Blade(0.1f);
    // An arm angle near 3.14 points straight up. These values put the front hand about 50 pixels
    // ahead of the frame's centre and 340 above the ground line, close to the ledge corner that
    // the pivot values of GrabCorner describe.
    const Pose hang = P().Hip(-6.0f, 130.0f)
                          .Torso(0.0f, 0.2f)
                          .Legs(0.1f, 0.1f, -0.05f, 0.2f)
                          .Arms(2.55f, 0.1f, 2.62f, 0.1f)
                          .Sheathed();
    const Pose pull = P().Hip(-4.0f, 176.0f)
                          .Torso(0.3f, 0.2f)
                          .Legs(1.1f, 1.6f, 0.1f, 0.5f)
                          .Arms(2.2f, 1.6f, 2.3f, 1.5f)
                          .Sheathed();
    const Pose over = P().Hip(-10.0f, 150.0f)
                          .Torso(0.9f, -0.2f)
                          .Legs(1.5f, 2.4f, -0.1f, 0.9f)
                          .Arms(0.6f, 0.3f, 0.3f, 0.2f)
                          .Sheathed();

    std::vector<StateSheet> states;
    // The values follow the order of StateSheet: name, frame count, seconds per frame, loop, keys,
    // dust frames.
    states.push_back({"Idle", 8, 0.12f, true, {{0, guard}, {4, breathe}}, {}});
    states.push_back(
        {"ChargeJump",
         4,
         0.05f,
         false,
         {{0, guard}, {3, Crouch(0.85f).Torso(0.35f).Arms(-0.4f, 0.8f, -0.7f, 0.6f).Blade(1.2f)}},
         {}});
    // Two keys half a loop apart make a gentle back and forth: frame 1 is halfway to the second
    // pose and frame 3 halfway back. Fall, GrabCorner and FallAttack are built the same way.
    states.push_back({"Jump",
                      4,
                      0.08f,
                      true,
                      {{0, tuck},
                       {2, Pose(P().Hip(0.0f, 192.0f)
                                    .Torso(0.2f)
                                    .Legs(1.3f, 2.2f, 0.4f, 1.7f)
                                    .Arms(1.1f, 0.5f, -0.5f, 1.2f)
                                    .Blade(0.4f))}},
                      {}});
    states.push_back({"Fall",
                      4,
                      0.1f,
                      true,
                      {{0, drop},
                       {2, Pose(P().Hip(0.0f, 178.0f)
                                    .Torso(0.0f)
                                    .Legs(0.3f, 0.4f, -0.45f, 0.7f)
                                    .Arms(2.4f, 0.3f, -2.2f, -0.4f)
                                    .Blade(0.2f))}},
                      {}});
    states.push_back({"GrabCorner",
                      4,
                      0.15f,
                      true,
                      {{0, hang},
                       {2, Pose(P().Hip(-2.0f, 132.0f)
                                    .Torso(-0.04f, 0.2f)
                                    .Legs(0.2f, 0.2f, -0.1f, 0.3f)
                                    .Arms(2.5f, 0.1f, 2.58f, 0.1f)
                                    .Sheathed())}},
                      {}});
    // The player is drawn at half size: its 40 x 180 body is 80 x 360 frame pixels.
    states.back().pivotLift = 360.0f;
    // states.back() still means GrabCorner here, so both pivot lines must stay directly behind its
    // entry. The shift is half of the 80-pixel body width.
    states.back().pivotShift = 40.0f;
    // Starts from the hang and ends in a shallow crouch with the blade still on the back; the dust
    // marks the frame where the player stands again.
    states.push_back({"ClimbCorner",
                      6,
                      0.07f,
                      false,
                      {{0, hang}, {2, pull}, {4, over}, {5, Pose(Crouch(0.4f).Torso(0.3f).Sheathed())}},
                      {5}});
    // Covers the same pull and roll over the edge as the middle of ClimbCorner, spread over three
    // steps instead of two and without the hang or the final crouch.
    states.push_back({"MidClimbCorner", 4, 0.07f, false, {{0, pull}, {3, over}}, {}});
    states.push_back(
        {"DodgeBack",
         6,
         0.05f,
         false,
         {{0, guard},
          {1, Crouch(0.7f).Shift(-10.0f).Torso(-0.35f, 0.2f).Arms(0.9f, 0.6f, 0.4f, 1.0f).Blade(1.1f)},
          {3, Crouch(0.9f).Shift(-40.0f).Torso(-0.5f, 0.3f).Arms(1.2f, 0.5f, 0.6f, 0.9f).Blade(1.3f)},
          {5, Crouch(0.3f).Shift(-20.0f).Torso(-0.1f).Blade(0.8f)}},
         {3}});
    states.push_back(
        {"DodgeForeward",
         6,
         0.05f,
         false,
         {{0, guard},
          {1, Crouch(0.8f).Shift(10.0f).Torso(0.7f, 0.3f).Arms(0.4f, 1.6f, 0.2f, 1.6f).Blade(2.0f)},
          {3, Crouch(1.0f).Shift(40.0f).Torso(1.0f, 0.5f).Arms(0.2f, 1.8f, 0.0f, 1.8f).Blade(2.4f)},
          {5, Crouch(0.3f).Shift(24.0f).Torso(0.3f).Blade(0.9f)}},
         {3}});
    // The blade swings forward and down, its angle growing from -0.9 to 2.4. LightAttack2 starts
    // at 2.5 with the hip at the same 10 pixels, so the two cuts join almost without a jump.
    states.push_back({"LightAttack1",
                      5,
                      0.05f,
                      false,
                      {{0, P().Torso(-0.1f).Arms(-0.9f, 1.2f, 0.2f, 0.6f).Blade(-0.9f)},
                       {2, P().Hip(14.0f, 166.0f)
                               .Torso(0.3f)
                               .Legs(0.5f, 0.5f, -0.4f, 0.1f)
                               .Arms(1.4f, 0.2f, -0.7f, 0.5f)
                               .Blade(1.9f)},
                       {4, P().Hip(10.0f, 168.0f)
                               .Torso(0.25f)
                               .Legs(0.45f, 0.45f, -0.35f, 0.12f)
                               .Arms(1.0f, 0.6f, -0.5f, 0.6f)
                               .Blade(2.4f)}},
                      {}});
    // The angle falls from 2.5 to 0.1 in two frames, which makes this a rising cut back along the
    // path of the first one.
    states.push_back(
        {"LightAttack2",
         5,
         0.05f,
         false,
         {{0, P().Hip(10.0f, 160.0f)
                  .Torso(0.3f)
                  .Legs(0.5f, 0.6f, -0.4f, 0.3f)
                  .Arms(0.9f, 0.3f, -0.5f, 0.6f)
                  .Blade(2.5f)},
          {2, P().Hip(16.0f, 172.0f).Torso(0.0f, -0.2f).Arms(2.4f, 0.3f, -0.8f, 0.6f).Blade(0.1f)},
          {4, P().Hip(12.0f, 172.0f).Torso(-0.05f, -0.1f).Arms(2.5f, 0.2f, -0.6f, 0.6f).Blade(-0.3f)}},
         {}});
    states.push_back({"LightAttack3",
                      6,
                      0.05f,
                      false,
                      {{0, P().Torso(-0.15f, -0.2f).Arms(3.0f, 0.6f, 2.6f, 0.5f).Blade(-1.9f)},
                       {3, P().Hip(14.0f, 150.0f)
                               .Torso(0.5f)
                               .Legs(0.8f, 0.9f, -0.5f, 0.1f)
                               .Arms(1.2f, 0.0f, 1.0f, 0.2f)
                               .Blade(2.2f)},
                       {5, P().Hip(12.0f, 152.0f)
                               .Torso(0.45f)
                               .Legs(0.75f, 0.85f, -0.5f, 0.1f)
                               .Arms(0.9f, 0.1f, 0.8f, 0.3f)
                               .Blade(2.6f)}},
                      {3}});
    // A thrust: the blade stays level at 1.57, a quarter turn, while the hip drives 30 pixels
    // forward. As the angle barely changes, no trail is drawn despite the name.
    states.push_back({"LightAttack4",
                      6,
                      0.05f,
                      false,
                      {{0, P().Hip(-10.0f, 160.0f)
                               .Torso(-0.1f)
                               .Legs(0.3f, 0.6f, -0.5f, 0.5f)
                               .Arms(-0.6f, 1.5f, 0.4f, 0.8f)
                               .Blade(1.57f)},
                       {2, P().Hip(20.0f, 150.0f)
                               .Torso(0.55f)
                               .Legs(0.95f, 1.0f, -0.7f, 0.05f)
                               .Arms(1.55f, 0.0f, -1.2f, 0.2f)
                               .Blade(1.57f)},
                       {5, P().Hip(18.0f, 154.0f)
                               .Torso(0.45f)
                               .Legs(0.9f, 0.95f, -0.6f, 0.1f)
                               .Arms(1.3f, 0.3f, -1.0f, 0.3f)
                               .Blade(1.45f)}},
                      {2}});
    // The slam lands on frame 5, where its sound plays.
    states.push_back(
        {"HeavyAttack",
         8,
         0.06f,
         false,
         {{0, guard},
          {3, P().Hip(-8.0f, 166.0f)
                  .Torso(-0.3f, -0.3f)
                  .Legs(0.3f, 0.4f, -0.4f, 0.3f)
                  .Arms(2.9f, 0.9f, 2.8f, 0.9f)
                  .Blade(-2.3f)},
          {5, Crouch(0.7f).Shift(16.0f).Torso(0.45f, 0.2f).Arms(0.75f, -0.1f, 0.7f, 0.0f).Blade(2.8f)},
          {7, Crouch(0.55f).Shift(14.0f).Torso(0.4f, 0.1f).Arms(0.7f, 0.0f, 0.65f, 0.1f).Blade(2.8f)}},
         {5}});
    // The blade creeps back by 0.15 radians a frame during the wind-up, too little for a trail,
    // then turns 3.0 radians between frames 2 and 3 and another 1.6 by frame 4.
    states.push_back(
        {"ChargedAttack",
         7,
         0.06f,
         false,
         {{0, Crouch(0.6f).Torso(0.1f).Arms(-1.2f, 1.3f, -1.0f, 1.2f).Blade(-1.3f)},
          {2, Crouch(0.75f).Shift(-6.0f).Torso(0.0f).Arms(-1.4f, 1.2f, -1.2f, 1.1f).Blade(-1.6f)},
          {3, P().Hip(16.0f, 160.0f)
                  .Torso(0.45f)
                  .Legs(0.8f, 0.8f, -0.6f, 0.1f)
                  .Arms(1.4f, 0.0f, -1.4f, 0.4f)
                  .Blade(1.4f)},
          {4, P().Hip(20.0f, 158.0f)
                  .Torso(0.5f)
                  .Legs(0.85f, 0.85f, -0.65f, 0.1f)
                  .Arms(1.8f, 0.3f, -1.6f, 0.5f)
                  .Blade(3.0f)},
          {6, P().Hip(18.0f, 160.0f)
                  .Torso(0.4f)
                  .Legs(0.8f, 0.8f, -0.6f, 0.1f)
                  .Arms(1.2f, 0.5f, -1.2f, 0.6f)
                  .Blade(3.2f)}},
         {4}});
    // A turn in the air, the cut landing on frame 7.
    states.push_back({"JumpAttack",
                      9,
                      0.05f,
                      false,
                      {{0, tuck},
                       {3, P().Hip(0.0f, 164.0f)
                               .Torso(-0.2f, -0.2f)
                               .Legs(1.2f, 2.0f, 0.3f, 1.6f)
                               .Arms(2.4f, 0.8f, 1.8f, 0.6f)
                               .Blade(-1.6f)},
                       {5, P().Hip(0.0f, 164.0f)
                               .Torso(-0.1f, -0.1f)
                               .Legs(1.2f, 2.0f, 0.2f, 1.5f)
                               .Arms(2.6f, 0.3f, 1.6f, 0.6f)
                               .Blade(-0.4f)},
                       {7, P().Hip(10.0f, 186.0f)
                               .Torso(0.5f)
                               .Legs(1.0f, 1.6f, 0.0f, 1.2f)
                               .Arms(1.3f, 0.0f, -0.8f, 0.5f)
                               .Blade(2.6f)},
                       {8, P().Hip(8.0f, 184.0f)
                               .Torso(0.4f)
                               .Legs(0.9f, 1.4f, -0.1f, 1.0f)
                               .Arms(1.0f, 0.3f, -0.6f, 0.5f)
                               .Blade(2.7f)}},
                      {}});
    // The blade at 3.14 points straight down below the hands, with the legs drawn up out of its
    // way.
    const Pose plunge = P().Hip(0.0f, 196.0f)
                            .Torso(0.1f)
                            .Legs(1.3f, 2.3f, 0.5f, 2.0f)
                            .Arms(0.2f, -0.1f, 0.5f, -0.2f)
                            .Blade(3.14f);
    states.push_back({"FallAttack",
                      4,
                      0.07f,
                      true,
                      {{0, plunge},
                       {2, Pose(P().Hip(0.0f, 198.0f)
                                    .Torso(0.06f)
                                    .Legs(1.4f, 2.4f, 0.6f, 2.1f)
                                    .Arms(0.15f, -0.1f, 0.45f, -0.2f)
                                    .Blade(3.1f))}},
                      {}});
    // Carries on from the plunge with the blade at 2.9, still pointing almost straight down, and
    // raises dust from its first frame.
    states.push_back(
        {"FallAttack-Impact",
         5,
         0.07f,
         false,
         {{0, Crouch(1.0f).Shift(6.0f).Torso(0.8f, 0.3f).Arms(0.9f, -0.2f, 0.9f, -0.3f).Blade(2.9f)},
          {2, Crouch(0.9f).Shift(6.0f).Torso(0.7f, 0.2f).Arms(0.9f, -0.1f, 0.8f, -0.2f).Blade(2.9f)},
          {4, Crouch(0.5f).Torso(0.35f).Arms(0.8f, 0.6f, -0.2f, 0.6f).Blade(1.2f)}},
         {0, 1}});
    // The cut is live from the start of the lunge; the tail may be cut short by the game.
    states.push_back({"DashAttack",
                      6,
                      0.05f,
                      false,
                      {{0, Crouch(0.6f).Shift(-10.0f).Torso(0.5f).Arms(-0.8f, 1.2f, 0.3f, 0.8f).Blade(-0.6f)},
                       {2, P().Hip(20.0f, 140.0f)
                               .Torso(0.55f, -0.3f)
                               .Legs(1.1f, 1.0f, -0.8f, 0.0f)
                               .Arms(1.7f, 0.1f, -1.5f, 0.3f)
                               .Blade(1.8f)},
                       {5, P().Hip(18.0f, 146.0f)
                               .Torso(0.5f, -0.2f)
                               .Legs(1.0f, 1.0f, -0.7f, 0.1f)
                               .Arms(1.4f, 0.3f, -1.3f, 0.4f)
                               .Blade(1.9f)}},
                      {2}});
    // Four cuts of two frames each, alternately down and up, then a quick recovery on the last
    // frame. Two frames last 0.08 seconds, the same spacing as the four swishes of its sound, so a
    // change to one calls for the same change to the other.
    states.push_back({"FlurryAttack",
                      10,
                      0.04f,
                      false,
                      {{0, P().Hip(16.0f, 160.0f)
                               .Torso(0.35f)
                               .Legs(0.6f, 0.7f, -0.5f, 0.2f)
                               .Arms(-0.4f, 1.6f, -0.6f, 0.6f)
                               .Blade(-0.4f)},
                       {2, P().Hip(20.0f, 160.0f)
                               .Torso(0.4f)
                               .Legs(0.6f, 0.7f, -0.5f, 0.2f)
                               .Arms(1.5f, 0.2f, -0.6f, 0.6f)
                               .Blade(2.3f)},
                       {4, P().Hip(20.0f, 160.0f)
                               .Torso(0.35f)
                               .Legs(0.6f, 0.7f, -0.5f, 0.2f)
                               .Arms(2.4f, 0.4f, -0.6f, 0.6f)
                               .Blade(0.0f)},
                       {6, P().Hip(22.0f, 160.0f)
                               .Torso(0.4f)
                               .Legs(0.6f, 0.7f, -0.5f, 0.2f)
                               .Arms(1.3f, 0.1f, -0.6f, 0.6f)
                               .Blade(2.5f)},
                       {8, P().Hip(24.0f, 160.0f)
                               .Torso(0.35f)
                               .Legs(0.6f, 0.7f, -0.5f, 0.2f)
                               .Arms(2.6f, 0.3f, -0.6f, 0.6f)
                               .Blade(-0.3f)},
                       {9, P().Hip(22.0f, 162.0f)
                               .Torso(0.3f)
                               .Legs(0.6f, 0.7f, -0.5f, 0.2f)
                               .Arms(1.6f, 0.3f, -0.6f, 0.6f)
                               .Blade(1.6f)}},
                      {}});
    // The recoil takes a single frame, 18 pixels back with torso and head thrown behind; the rest
    // of the animation recovers only part of the way to the guard.
    states.push_back(
        {"TakeDamage",
         4,
         0.07f,
         false,
         {{0, guard},
          {1, P().Hip(-18.0f, 164.0f)
                  .Torso(-0.45f, -0.4f)
                  .Legs(0.5f, 0.5f, -0.1f, 0.4f)
                  .Arms(1.3f, 0.6f, -1.0f, 0.3f)
                  .Blade(1.8f)},
          {3, P().Hip(-10.0f, 166.0f).Torso(-0.15f, -0.1f).Arms(0.7f, 0.8f, -0.5f, 0.5f).Blade(1.0f)}},
         {}});
    // Down on one side, knees drawn in, the blade fallen flat in front.
    const Pose lying = P().Hip(-80.0f, 36.0f)
                           .Torso(1.45f, 0.25f)
                           .Legs(1.5f, 2.6f, 1.25f, 2.3f)
                           .Arms(0.3f, -0.2f, 0.6f, 0.1f)
                           .Blade(1.75f);
    // The last key sits on the final frame, so although the state is marked as looping there is no
    // tail to ease back and the body stays down. Two equal keys hold it still from frame 6. The
    // lying hip is moved 80 pixels back because the torso then stretches forward, which keeps the
    // figure near the middle of the frame.
    states.push_back(
        {"Death",
         10,
         0.09f,
         true,
         {{0, P().Hip(-14.0f, 166.0f).Torso(-0.35f, -0.4f).Arms(1.2f, 0.5f, -0.8f, 0.3f).Blade(1.9f)},
          {2, Crouch(0.8f).Shift(-10.0f).Torso(0.2f, 0.4f).Arms(0.3f, 0.2f, 0.0f, 0.2f).Blade(2.2f)},
          {4, Crouch(1.0f).Shift(-20.0f).Torso(0.7f, 0.5f).Arms(0.1f, 0.1f, 0.1f, 0.0f).Blade(2.3f)},
          {6, lying},
          {9, lying}},
         {6}});
    return states;
}
}

void GeneratePlayerAssets()
{
    // The makers refer to the loop variable instead of copying it, so they are valid only if
    // Ensure runs them before it returns. Storing them for later would need copies.
    for (const StateSheet& sheet : PlayerStates())
    {
        // Picture and info text are ensured separately, so a change to a state's frame count,
        // timing or pivot has to reach both files.
        Ensure(BaseOf(sheet) + ".png", [&](const fs::path& path) { return MakeSheet(sheet, path); });
        Ensure(BaseOf(sheet) + "_Info.txt", [&](const fs::path& path) { return MakeInfo(sheet, path); });
    }
    Ensure("Assets/Sprites/Entities/EntityHit.frag", WriteColourMixShader);
    for (const PlayerSound& sound : PlayerSounds())
    {
        Ensure("Assets/Sounds/Player/" + sound.name, [&](const fs::path& path) {
            // Layers are mixed as floats and turned into samples just once, here, after the gains
            // have been applied.
            return WriteSound(path, Synth::ToPcm(sound.signal, sound.peak));
        });
    }
}
}
