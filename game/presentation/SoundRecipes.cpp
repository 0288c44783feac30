/*
 * Makes the game's sounds in code, as lists of timed cues that a synthesiser mixes into clips. The
 * small builders return the cues of one sound, Effect adds its name and length, and the two music
 * builders set their own length in whole bars. BuildAll gathers everything, All keeps that list,
 * Rendered keeps the mixed clips, and LoadInto gives them to a device under their names. Those
 * names come from the public name functions and constants, so code that looks up a clip should use
 * the same ones.
 */
#include "game/presentation/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioDevice.h"

namespace game {

namespace {

using platform::SoundRecipe;
using Cue = platform::SoundSynth::Cue;
using Waveform = SoundRecipe::Waveform;
using RobotType = RobotKinds::RobotType;

// Noise at the sample rate changes every sample: a plain hiss.
constexpr float kHiss = static_cast<float>(platform::SoundSynth::kSampleRate);

// A struck sound: up at once, then dying away over its whole length.
SoundRecipe Hit(Waveform waveform, float from, float to, float duration, float volume) {
  // The values are waveform, start and end pitch, attack, decay, duration and volume. Passing the
  // duration as the decay too leaves no held part.
  return {waveform, from, to, 0.002f, duration, duration, volume};
}

// A played note: a soft start, a held middle and a fall at the end.
SoundRecipe Note(Waveform waveform, float frequency, float duration, float volume, float attack, float decay) {
  // Equal start and end pitch means no slide. The held middle is what attack and decay leave over:
  // 0.25 s with 0.003 and 0.22 holds for about 0.03 s.
  return {waveform, frequency, frequency, attack, decay, duration, volume};
}

// MIDI numbering in equal temperament: note 69 is A at 440 Hz and 12 notes double the frequency,
// so 81 gives 880 and 57 gives 220.
float Pitch(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// --- weapons ---------------------------------------------------------------

std::vector<Cue> ShotCues(RobotType type, float pitch) {
  // Each weapon layers a falling tone with a burst of noise. The pitch factor moves the tone, and
  // for the pumpgun the noise too; at 0.92 the pistol's tone falls from 828 to about 166 Hz
  // instead of 900 to 180.
  switch (type) {
    case RobotType::Pistol:
      return {{0.0f, Hit(Waveform::Square, 900.0f * pitch, 180.0f * pitch, 0.12f, 0.3f)},
              {0.0f, Hit(Waveform::Noise, kHiss, kHiss, 0.09f, 0.45f)}};
    case RobotType::BurstRifle:
      return {{0.0f, Hit(Waveform::Saw, 1200.0f * pitch, 260.0f * pitch, 0.09f, 0.3f)},
              {0.0f, Hit(Waveform::Noise, 9000.0f, 6000.0f, 0.08f, 0.45f)}};
    case RobotType::Pumpgun:
      return {{0.0f, Hit(Waveform::Noise, 4000.0f * pitch, 1500.0f * pitch, 0.35f, 0.5f)},
              {0.0f, Hit(Waveform::Sine, 140.0f * pitch, 50.0f * pitch, 0.3f, 0.4f)}};
    case RobotType::SubMachineGun:
      return {{0.0f, Hit(Waveform::Square, 1400.0f * pitch, 420.0f * pitch, 0.06f, 0.25f)},
              {0.0f, Hit(Waveform::Noise, kHiss, kHiss, 0.05f, 0.4f)}};
    case RobotType::Sniper:
      // A sharp crack and a long falling tone, then a quiet noise tail that enters 0.06 s later
      // like an echo.
      return {{0.0f, Hit(Waveform::Noise, kHiss, kHiss, 0.05f, 0.6f)},
              {0.0f, Hit(Waveform::Saw, 700.0f * pitch, 90.0f * pitch, 0.45f, 0.35f)},
              {0.06f, Hit(Waveform::Noise, 3000.0f, 800.0f, 0.4f, 0.15f)}};
    case RobotType::MachineGun:
      return {{0.0f, Hit(Waveform::Square, 600.0f * pitch, 150.0f * pitch, 0.08f, 0.3f)},
              {0.0f, Hit(Waveform::Noise, 8000.0f, 5000.0f, 0.07f, 0.45f)}};
    // Unarmed types are listed instead of using a default, so a compiler can warn when a new type
    // is not handled. They get no cues.
    case RobotType::None:
    case RobotType::Zombie:
      break;
  }
  return {};
}

// Two clicks with the slide of the magazine between them.
std::vector<Cue> ReloadCues(float pitch) {
  // The clicks start at 0 and 0.12 s and the slide fills 0.03 to 0.11 s between them. The factor
  // shifts the clicks but not the slide.
  return {{0.0f, Hit(Waveform::Square, 2000.0f * pitch, 1800.0f * pitch, 0.02f, 0.25f)},
          {0.03f, Note(Waveform::Noise, 6000.0f, 0.08f, 0.12f, 0.02f, 0.05f)},
          {0.12f, Hit(Waveform::Square, 1500.0f * pitch, 1300.0f * pitch, 0.03f, 0.3f)}};
}

// Heavier weapons sound lower.
float WeaponPitch(RobotType type) {
  // Multiplies the pitches of both the shots and the reload, so a weapon keeps its character in
  // both. Unarmed types get 1, which changes nothing.
  switch (type) {
    case RobotType::Pistol:
      return 1.0f;
    case RobotType::BurstRifle:
      return 1.1f;
    case RobotType::Pumpgun:
      return 0.8f;
    case RobotType::SubMachineGun:
      return 1.2f;
    case RobotType::Sniper:
      return 0.9f;
    case RobotType::MachineGun:
      return 0.75f;
    case RobotType::None:
    case RobotType::Zombie:
      break;
  }
  return 1.0f;
}

// These strings become part of the clip names through Reload and Shot, so changing one renames
// that weapon's clips for whoever looks them up.
const char* WeaponName(RobotType type) {
  switch (type) {
    case RobotType::Pistol:
      return "Pistol";
    case RobotType::BurstRifle:
      return "BurstRifle";
    case RobotType::Pumpgun:
      return "Pumpgun";
    case RobotType::SubMachineGun:
      return "SubMachineGun";
    case RobotType::Sniper:
      return "Sniper";
    case RobotType::MachineGun:
      return "MachineGun";
    case RobotType::None:
    case RobotType::Zombie:
      break;
  }
  return "None";
}

// --- coins and interface ---------------------------------------------------

std::vector<Cue> CoinCues() {
  // Two notes five semitones apart, the second starting exactly when the first ends, 0.29 s in
  // all.
  return {{0.0f, Note(Waveform::Square, Pitch(83), 0.07f, 0.18f, 0.002f, 0.02f)},
          {0.07f, Note(Waveform::Square, Pitch(88), 0.22f, 0.18f, 0.002f, 0.2f)}};
}

// A quick rising chime; each one in the rotation starts a step higher.
std::vector<Cue> MoneyCues(int index) {
  // Steps of 0, 4 and 7 semitones form a major chord: index 0 plays 84, 88, 91 and index 1 plays
  // 86, 90, 93. The notes start 0.05 s apart and overlap.
  const int root = 84 + 2 * index;
  return {{0.0f, Note(Waveform::Sine, Pitch(root), 0.12f, 0.3f, 0.003f, 0.1f)},
          {0.05f, Note(Waveform::Sine, Pitch(root + 4), 0.12f, 0.3f, 0.003f, 0.1f)},
          {0.1f, Note(Waveform::Sine, Pitch(root + 7), 0.25f, 0.3f, 0.003f, 0.22f)}};
}

// The select series climbs a whole tone per step.
std::vector<Cue> SelectCues(int index) {
  // Index 0 is note 72, about 523 Hz. The slide to 1.12 times the frequency is nearly a whole
  // tone, so each sound ends about where the next step begins. The square cue an octave higher
  // adds a short click at the front.
  const float frequency = Pitch(72 + 2 * index);
  return {{0.0f, {Waveform::Sine, frequency, frequency * 1.12f, 0.003f, 0.08f, 0.1f, 0.4f}},
          {0.0f, Hit(Waveform::Square, frequency * 2.0f, frequency * 2.0f, 0.03f, 0.06f)}};
}

// Keys struck unevenly.
std::vector<Cue> TypingCues() {
  std::vector<Cue> cues;
  // Gaps between keys vary from 0.03 to 0.065 s. Each key is a noise tick with a faint tone under
  // it, and the whole run lasts 0.305 s.
  for (const float start : {0.0f, 0.045f, 0.11f, 0.14f, 0.2f, 0.26f, 0.29f}) {
    cues.push_back({start, Hit(Waveform::Noise, kHiss, kHiss, 0.015f, 0.3f)});
    cues.push_back({start, Hit(Waveform::Square, 1800.0f, 1700.0f, 0.01f, 0.08f)});
  }
  return cues;
}

std::vector<Cue> OpenMenuCues() {
  // Both layers sweep upwards, and their slow attacks of 0.1 and 0.05 s make them swell instead of
  // strike.
  return {{0.0f, {Waveform::Noise, 1500.0f, 7000.0f, 0.1f, 0.15f, 0.25f, 0.25f}},
          {0.0f, {Waveform::Sine, 300.0f, 650.0f, 0.05f, 0.15f, 0.22f, 0.2f}}};
}

// Two low, flat blips: no.
std::vector<Cue> RefusedCues() {
  // Notes 45 and 43 are 110 and 98 Hz, with 0.03 s of silence between them so that they are heard
  // as two.
  return {{0.0f, Note(Waveform::Square, Pitch(45), 0.08f, 0.25f, 0.003f, 0.03f)},
          {0.11f, Note(Waveform::Square, Pitch(43), 0.12f, 0.25f, 0.003f, 0.06f)}};
}

// --- zombies ---------------------------------------------------------------

std::vector<Cue> ZombieHitCues(int index) {
  // Each index lowers the pitch by 0.12, so index 2 plays at 0.76. An index of 9 or more would
  // make the pitch negative.
  const float pitch = 1.0f - 0.12f * static_cast<float>(index);
  return {{0.0f, Hit(Waveform::Noise, 1200.0f * pitch, 500.0f * pitch, 0.22f, 0.45f)},
          {0.0f, Hit(Waveform::Sine, 220.0f * pitch, 60.0f * pitch, 0.18f, 0.45f)}};
}

// Two detuned saws beat against each other, which reads as a throat.
std::vector<Cue> GroanCues(int index) {
  static constexpr float kFrequencies[] = {110.0f, 95.0f, 125.0f, 82.0f};
  static constexpr float kDurations[] = {0.9f, 1.1f, 0.75f, 1.2f};
  // The remainder repeats the four voices for higher indexes; both tables must keep four entries.
  // Voice 0 sets 110 Hz against 113.3 Hz, which beats a little over three times a second.
  const float frequency = kFrequencies[index % 4];
  const float duration = kDurations[index % 4];
  return {{0.0f, {Waveform::Saw, frequency, frequency * 0.78f, 0.15f, duration * 0.55f, duration, 0.22f}},
          {0.0f, {Waveform::Saw, frequency * 1.03f, frequency * 0.8f, 0.2f, duration * 0.55f, duration, 0.16f}},
          {0.0f, {Waveform::Noise, 400.0f, 250.0f, 0.1f, duration * 0.5f, duration, 0.08f}}};
}

// --- music -----------------------------------------------------------------

// Chord tones as note numbers, lowest first.
struct Chord {
  int root;
  // Three semitones above the root in a minor chord and four in a major one: 57 and 60 belong to
  // Am, 53 and 57 to F.
  int third;
  int fifth;
};

struct MelodyNote {
  // Counted from the start of the track, not of the bar, so beat 4 opens the second bar.
  float beat;
  float beats;
  int note;
};

constexpr int kBeatsPerBar = 4;

// A calm arpeggio over Am F C G with a slow tune on top.
SoundRecipes::Sound MenuMusic() {
  // 90 beats a minute, so a beat lasts 0.667 s and the four bars 10.67 s.
  constexpr float kBeat = 60.0f / 90.0f;
  constexpr Chord kChords[] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
  // The last note starts on beat 15 and lasts one beat, filling the 16 beats of the four chords. A
  // longer tune needs more chords too, because the chords alone set the track's length.
  constexpr MelodyNote kTune[] = {{0, 2, 76},  {2, 1, 72},  {3, 1, 74},  {4, 3, 72},  {7, 1, 69},
                                  {8, 2, 67},  {10, 1, 72}, {11, 1, 76}, {12, 3, 74}, {15, 1, 71}};
  SoundRecipes::Sound sound{SoundRecipes::kMenuMusic, {}, 0.0f};
  int bar = 0;
  for (const Chord& chord : kChords) {
    const float barStart = static_cast<float>(bar * kBeatsPerBar) * kBeat;
    // One tone for each of the eight eighths that the loop below reads, with the third an octave
    // up as the peak: Am gives 57, 60, 64, 72, 64, 60, 64, 60.
    const int tones[] = {chord.root, chord.third, chord.fifth, chord.third + 12,
                         chord.fifth, chord.third, chord.fifth, chord.third};
    for (int eighth = 0; eighth < 8; ++eighth) {
      // An eighth is 0.5 of a beat and the note lasts 0.48, so a short gap keeps the tones apart.
      sound.cues.push_back({barStart + static_cast<float>(eighth) * kBeat * 0.5f,
                            Note(Waveform::Sine, Pitch(tones[eighth]), kBeat * 0.48f, 0.22f, 0.01f, 0.25f)});
    }
    // Bass notes an octave under the root on the first and third beats, each held for nearly two
    // beats.
    for (int half = 0; half < 2; ++half) {
      sound.cues.push_back({barStart + static_cast<float>(half * 2) * kBeat,
                            Note(Waveform::Saw, Pitch(chord.root - 12), kBeat * 1.9f, 0.12f, 0.03f, 0.6f)});
    }
    ++bar;
  }
  for (const MelodyNote& note : kTune) {
    sound.cues.push_back(
        {note.beat * kBeat, Note(Waveform::Square, Pitch(note.note), note.beats * kBeat * 0.95f, 0.08f, 0.02f, 0.25f)});
  }
  // Taken from whole bars and not from the last cue. The cues end at 15.98 beats, so measuring
  // them as Effect does would make a repeat come in early.
  sound.length = static_cast<float>(bar * kBeatsPerBar) * kBeat;
  return sound;
}

// A driving beat: kick on every beat, snare on two and four, hats between,
// a pumping bass and a quiet arpeggio over Am Am F G.
SoundRecipes::Sound BattleMusic() {
  // 140 beats a minute, so a beat lasts about 0.43 s and the four bars about 6.86 s.
  constexpr float kBeat = 60.0f / 140.0f;
  constexpr Chord kChords[] = {{57, 60, 64}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  SoundRecipes::Sound sound{SoundRecipes::kBattleMusic, {}, 0.0f};
  int bar = 0;
  for (const Chord& chord : kChords) {
    const float barStart = static_cast<float>(bar * kBeatsPerBar) * kBeat;
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const float start = barStart + static_cast<float>(beat) * kBeat;
      // The fast drop from 150 to 45 Hz is what makes a plain sine sound like a drum.
      sound.cues.push_back({start, Hit(Waveform::Sine, 150.0f, 45.0f, 0.18f, 0.4f)});
      // Beats count from 0 here, so 1 and 3 are the second and fourth. Noise gives the snare its
      // rattle and the short sine its body.
      if (beat % 2 == 1) {
        sound.cues.push_back({start, Hit(Waveform::Noise, kHiss, kHiss, 0.12f, 0.16f)});
        sound.cues.push_back({start, Hit(Waveform::Sine, 210.0f, 150.0f, 0.08f, 0.1f)});
      }
      sound.cues.push_back({start + kBeat * 0.5f, Hit(Waveform::Noise, kHiss, kHiss, 0.03f, 0.07f)});
    }
    // Mostly the root an octave down, jumping up to the root itself and once to the low fifth: Am
    // gives 45, 45, 57, 45, 45, 52, 57, 45.
    const int bass[] = {chord.root - 12, chord.root - 12, chord.root, chord.root - 12,
                        chord.root - 12, chord.fifth - 12, chord.root, chord.root - 12};
    // Runs an octave above the chord and peaks two octaves above the root on the fifth eighth: Am
    // gives 69, 72, 76, 72, 81, 76, 72, 76.
    const int lead[] = {chord.root + 12, chord.third + 12, chord.fifth + 12, chord.third + 12,
                        chord.root + 24, chord.fifth + 12, chord.third + 12, chord.fifth + 12};
    for (int eighth = 0; eighth < 8; ++eighth) {
      const float start = barStart + static_cast<float>(eighth) * kBeat * 0.5f;
      sound.cues.push_back({start, Note(Waveform::Saw, Pitch(bass[eighth]), kBeat * 0.45f, 0.15f, 0.005f, 0.12f)});
      sound.cues.push_back({start, Note(Waveform::Square, Pitch(lead[eighth]), kBeat * 0.4f, 0.05f, 0.005f, 0.15f)});
    }
    ++bar;
  }
  sound.length = static_cast<float>(bar * kBeatsPerBar) * kBeat;
  return sound;
}

// A one-off sound lasts as long as its longest cue.
SoundRecipes::Sound Effect(std::string name, std::vector<Cue> cues) {
  float length = 0.0f;
  // The latest end counts, not the longest duration: the sniper's tail starts at 0.06 and lasts
  // 0.4, so it sets 0.46 although the tone before it lasts 0.45. No cues gives length 0.
  for (const Cue& cue : cues) length = std::max(length, cue.start + cue.recipe.duration);
  return {std::move(name), std::move(cues), length};
}

std::vector<SoundRecipes::Sound> BuildAll() {
  // The order matters, since Rendered numbers its seeds by position: a sound inserted in the
  // middle changes the seed of those after it.
  std::vector<SoundRecipes::Sound> sounds;
  sounds.push_back(MenuMusic());
  sounds.push_back(BattleMusic());
  for (const RobotType type : SoundRecipes::ArmedTypes()) {
    // The variant factor is applied on top of this one: the machine gun's second variant plays at
    // 0.75 times 0.92, which is 0.69. The reload has a single version.
    const float pitch = WeaponPitch(type);
    sounds.push_back(Effect(SoundRecipes::Reload(type), ReloadCues(pitch)));
    for (int variant = 0; variant < SoundRecipes::kShotVariants; ++variant) {
      // Later variants a little lower, so repeated shots do not sound copied.
      sounds.push_back(Effect(SoundRecipes::Shot(type, variant), ShotCues(type, pitch * (1.0f - 0.08f * variant))));
    }
  }
  sounds.push_back(Effect(SoundRecipes::kCoin, CoinCues()));
  for (int i = 0; i < SoundRecipes::kMoneySounds; ++i) sounds.push_back(Effect(SoundRecipes::Money(i), MoneyCues(i)));
  for (int i = 0; i < SoundRecipes::kSelectSounds; ++i) {
    sounds.push_back(Effect(SoundRecipes::Select(i), SelectCues(i)));
  }
  for (int i = 0; i < SoundRecipes::kZombieHits; ++i) {
    sounds.push_back(Effect(SoundRecipes::ZombieHit(i), ZombieHitCues(i)));
  }
  for (int i = 0; i < SoundRecipes::kZombieGroans; ++i) {
    sounds.push_back(Effect(SoundRecipes::ZombieGroan(i), GroanCues(i)));
  }
  sounds.push_back(Effect(SoundRecipes::kTyping, TypingCues()));
  sounds.push_back(Effect(SoundRecipes::kOpenMenu, OpenMenuCues()));
  sounds.push_back(Effect(SoundRecipes::kRefused, RefusedCues()));
  return sounds;
}

// Indexes start at 0 but names at 1, so index 0 of "Money" is "Money1".
std::string Numbered(const char* stem, int index) { return stem + std::to_string(index + 1); }

}  // namespace

const std::vector<RobotType>& SoundRecipes::ArmedTypes() {
  // BuildAll makes shots and reloads for exactly these types. A new weapon must be added here as
  // well as in the three switches above.
  static const std::vector<RobotType> types = {RobotType::Pistol,        RobotType::BurstRifle, RobotType::Pumpgun,
                                               RobotType::SubMachineGun, RobotType::Sniper,     RobotType::MachineGun};
  return types;
}

std::string SoundRecipes::Reload(RobotType type) { return std::string(WeaponName(type)) + "Reload"; }

std::string SoundRecipes::Shot(RobotType type, int variant) {
  // The temporary string lives until the whole expression ends, so its pointer stays valid inside
  // Numbered. The sniper's variant 1 becomes "SniperShot2".
  return Numbered((std::string(WeaponName(type)) + "Shot").c_str(), variant);
}

std::string SoundRecipes::Money(int index) { return Numbered("Money", index); }
std::string SoundRecipes::Select(int index) { return Numbered("Select", index); }
std::string SoundRecipes::ZombieHit(int index) { return Numbered("ZombieHit", index); }
std::string SoundRecipes::ZombieGroan(int index) { return Numbered("ZombieGroan", index); }

const std::vector<SoundRecipes::Sound>& SoundRecipes::All() {
  // Built on the first call and kept until the program ends, so references to the list stay valid.
  static const std::vector<Sound> sounds = BuildAll();
  return sounds;
}

const std::vector<std::pair<std::string, platform::AudioClip>>& SoundRecipes::Rendered() {
  static const std::vector<std::pair<std::string, platform::AudioClip>> clips = [] {
    std::vector<std::pair<std::string, platform::AudioClip>> rendered;
    // Each sound gets its own seed, and since the order is fixed it gets the same one on each run.
    std::uint32_t seed = 1;
    for (const Sound& sound : All()) rendered.emplace_back(sound.name, platform::SoundSynth::Mix(sound.cues, sound.length, seed++));
    return rendered;
  }();
  return clips;
}

void SoundRecipes::LoadInto(platform::AudioDevice& device) {
  // The clips come from the kept list, so loading a second device mixes nothing again.
  for (const auto& [name, clip] : Rendered()) device.AddClip(name, clip);
}

}  // namespace game
