/*
 * Describes the sound effects as lists of Voice values, layers with a start time and envelope in
 * seconds. Note and Hiss fill in a basic tone or noise, Run appends a melody, and the effect
 * functions adjust single fields and return their layers. Effects pairs the lists with names
 * without rendering them, whereas AuraLoop renders its layers itself and returns samples. Notes
 * that follow a run are timed by hand to where it ends, so changing a step or note count means
 * moving the later start too.
 */
#include "effects.h"

namespace sfxgen {

namespace {

Voice Note(Wave wave, double start, double midi, double length, double volume = 0.5) {
    Voice v;
    v.wave = wave;
    v.start = start;
    v.freq = MidiToHz(midi);
    v.attack = 0.004;
    v.sustain = length * 0.45;
    v.decay = length * 0.55;
    v.volume = volume;
    return v;
}

// Builds a noise voice with the envelope given in full except for the 2 ms attack. The caller
// fixes the seed, and layers within one effect use different ones.
Voice Hiss(double start, double freq, double sustain, double decay, double volume, uint32_t seed) {
    Voice v;
    v.wave = Wave::kNoise;
    v.start = start;
    v.freq = freq;
    v.attack = 0.002;
    v.sustain = sustain;
    v.decay = decay;
    v.volume = volume;
    v.seed = seed;
    return v;
}

// A run of notes of equal length, each overlapping the next a little.
void Run(std::vector<Voice>& out, Wave wave, double start, double step,
         std::initializer_list<double> notes, double volume, double duty = 0.5) {
    double t = start;
    for (double n : notes) {
        // The factor 1.3 makes the overlap: with a step of 0.045 a note lasts 0.0625 s and runs
        // 0.0175 s into the next. Voices are appended, so several runs can share one list.
        Voice v = Note(wave, t, n, step * 1.3, volume);
        v.duty = duty;
        out.push_back(v);
        t += step;
    }
}

std::vector<Voice> Upgrade() {
    std::vector<Voice> v;
    Run(v, Wave::kSquare, 0.0, 0.045, {72, 76, 79, 84}, 0.45, 0.25);
    // Starts at 0.18, four steps of 0.045, where a fifth run note would fall, and repeats the
    // run's last pitch.
    Voice tail = Note(Wave::kTriangle, 0.18, 84, 0.25, 0.5);
    tail.decayCurve = 2;
    v.push_back(tail);
    return v;
}

std::vector<Voice> SmallHit() {
    Voice n = Hiss(0, 2600, 0.01, 0.06, 0.6, 11);
    n.decayCurve = 2;
    Voice t = Note(Wave::kSquare, 0, 81, 0.06, 0.35);
    t.slide = -6;
    return {n, t};
}

std::vector<Voice> BigHit() {
    Voice n = Hiss(0, 1400, 0.03, 0.26, 0.7, 23);
    n.slide = -2.5;
    n.punch = 0.6;
    n.decayCurve = 2;
    n.lowpass = 5000;
    n.lowpassSweep = -3;
    Voice t = Note(Wave::kSquare, 0, 57, 0.16, 0.4);
    t.slide = -4;
    t.duty = 0.3;
    return {n, t};
}

std::vector<Voice> Bomb() {
    // Three layers begin together and die away at different times: the rumble after about 0.78 s,
    // the boom after 0.5 and the crack after 0.06.
    Voice n = Hiss(0, 700, 0.08, 0.7, 0.8, 37);
    n.slide = -1.2;
    n.punch = 0.8;
    n.decayCurve = 2.2;
    n.lowpass = 3000;
    n.lowpassSweep = -2.5;
    Voice boom = Note(Wave::kSine, 0, 38, 0.5, 0.8);
    boom.slide = -1.5;
    boom.punch = 0.5;
    Voice crack = Hiss(0, 6000, 0.005, 0.05, 0.5, 41);
    return {n, boom, crack};
}

std::vector<Voice> BossEnter() {
    std::vector<Voice> v;
    Voice drone = Note(Wave::kSaw, 0, 40, 1.4, 0.45);
    // Replaces Note's split with a softer attack and a longer decay than it has left; the three
    // parts still add up to 1.4 s.
    drone.attack = 0.05;
    drone.sustain = 0.7;
    drone.decay = 0.65;
    drone.lowpass = 900;
    drone.vibratoDepth = 0.01;
    drone.vibratoRate = 5;
    v.push_back(drone);
    // Hits at 0, 0.3 and 0.6 lead to the run at 0.9, which keeps the same beat. Each noise gets
    // its own seed, 50 to 52.
    for (int i = 0; i < 3; ++i) {
        Voice hit = Hiss(0.3 * i, 500, 0.02, 0.2, 0.6, 50u + uint32_t(i));
        hit.decayCurve = 2;
        v.push_back(hit);
        Voice kick = Note(Wave::kSine, 0.3 * i, 45, 0.2, 0.7);
        kick.slide = -3;
        v.push_back(kick);
    }
    Run(v, Wave::kSquare, 0.9, 0.12, {64, 63, 60, 59}, 0.3, 0.25);
    return v;
}

std::vector<Voice> BossWin() {
    std::vector<Voice> v;
    Run(v, Wave::kSquare, 0.0, 0.09, {67, 72, 76, 79}, 0.4, 0.5);
    Voice last = Note(Wave::kSquare, 0.36, 84, 0.7, 0.4);
    last.duty = 0.25;
    last.vibratoDepth = 0.006;
    last.vibratoRate = 6;
    v.push_back(last);
    // Doubles the melody an octave lower, 12 less on each note, with the same step so that both
    // stay together.
    Run(v, Wave::kTriangle, 0.0, 0.09, {55, 60, 64, 67}, 0.5);
    v.push_back(Note(Wave::kTriangle, 0.36, 72, 0.7, 0.5));
    return v;
}

std::vector<Voice> BossFail() {
    std::vector<Voice> v;
    double t = 0;
    // Run gives no way to set a filter on its voices, so the notes are built here. The loop leaves
    // t at 0.6, where the last note joins the fourth bass note.
    for (double n : {64.0, 63.0, 62.0}) {
        Voice s = Note(Wave::kSquare, t, n, 0.22, 0.35);
        s.lowpass = 2500;
        v.push_back(s);
        t += 0.2;
    }
    Voice last = Note(Wave::kSquare, t, 61, 0.6, 0.35);
    last.vibratoDepth = 0.02;
    last.vibratoRate = 7;
    last.slide = -0.6;
    last.lowpass = 2500;
    v.push_back(last);
    Run(v, Wave::kTriangle, 0, 0.2, {52, 51, 50, 49}, 0.45);
    return v;
}

std::vector<Voice> FightEnter() {
    Voice whoosh = Hiss(0, 5000, 0.05, 0.25, 0.5, 61);
    whoosh.attack = 0.12;
    whoosh.highpass = 1500;
    whoosh.lowpass = 2000;
    whoosh.lowpassSweep = 3;
    std::vector<Voice> v{whoosh};
    Run(v, Wave::kSquare, 0.15, 0.12, {69, 76}, 0.4, 0.5);
    Voice hold = Note(Wave::kSquare, 0.39, 81, 0.3, 0.35);
    hold.duty = 0.25;
    v.push_back(hold);
    return v;
}

std::vector<Voice> WaveClear() {
    std::vector<Voice> v;
    Run(v, Wave::kSquare, 0, 0.08, {72, 76, 79, 84, 79, 84}, 0.4, 0.25);
    v.push_back(Note(Wave::kTriangle, 0, 48, 0.5, 0.5));
    Voice end = Note(Wave::kTriangle, 0.48, 60, 0.35, 0.5);
    end.decayCurve = 2;
    v.push_back(end);
    return v;
}

std::vector<Voice> WaveLose() {
    std::vector<Voice> v;
    Run(v, Wave::kSquare, 0, 0.16, {67, 64, 60}, 0.35, 0.5);
    Voice last = Note(Wave::kSquare, 0.48, 55, 0.5, 0.35);
    last.slide = -1;
    v.push_back(last);
    // The four bass notes lie 24 below the three run notes and the last one, which is two octaves.
    Run(v, Wave::kTriangle, 0, 0.16, {43, 40, 36, 31}, 0.5);
    return v;
}

std::vector<Voice> GainRelic() {
    std::vector<Voice> v;
    Voice arp = Note(Wave::kSquare, 0, 72, 0.8, 0.3);
    arp.duty = 0.125;
    arp.arpTime = 0.05;
    arp.arpMult = 1.1892;  // up three semitones each step
    arp.arpRepeat = true;
    arp.sustain = 0.35;
    arp.decay = 0.45;
    arp.lowpass = 6000;
    v.push_back(arp);
    for (int i = 0; i < 4; ++i) {
        // The bells climb by the same three semitones as the arpeggio: 84, 87, 90 and 93.
        Voice bell = Note(Wave::kSine, 0.1 + 0.12 * i, 84 + 3 * i, 0.5, 0.35);
        bell.decayCurve = 3;
        bell.vibratoDepth = 0.004;
        bell.vibratoRate = 8;
        v.push_back(bell);
    }
    return v;
}

// The reveal of a new form: a bright run up into a held major chord under sparkles.
std::vector<Voice> Evolve() {
    std::vector<Voice> v;
    Run(v, Wave::kSquare, 0.0, 0.07, {72, 76, 79, 84, 88}, 0.3, 0.25);
    for (double n : {84.0, 88.0, 91.0}) {
        Voice chord = Note(Wave::kTriangle, 0.35, n, 0.9, 0.3);
        chord.vibratoDepth = 0.005;
        chord.vibratoRate = 6;
        v.push_back(chord);
    }
    for (int i = 0; i < 5; ++i) {
        Voice sparkle = Note(Wave::kSine, 0.4 + 0.1 * i, 96 + (i % 2) * 3, 0.3, 0.2);
        sparkle.decayCurve = 3;
        v.push_back(sparkle);
    }
    v.push_back(Hiss(0, 3000, 0.05, 0.3, 0.15, 101));
    return v;
}

std::vector<Voice> VisualChange() {
    Voice sweep = Note(Wave::kSquare, 0, 48, 1.5, 0.35);
    sweep.attack = 0.05;
    sweep.sustain = 1.0;
    sweep.decay = 0.45;
    sweep.slide = 1.8;
    sweep.duty = 0.1;
    sweep.dutySweep = 0.25;
    sweep.vibratoDepth = 0.03;
    sweep.vibratoRate = 9;
    sweep.lowpass = 4000;
    std::vector<Voice> v{sweep};
    for (int i = 0; i < 6; ++i) {
        // The remainder plays 88, 92, 96 twice. The last sparkle starts at 1.1 and ends near 1.4,
        // inside the sweep's 1.5 s.
        Voice sparkle = Note(Wave::kSine, 0.2 + 0.18 * i, 88 + (i % 3) * 4, 0.3, 0.25);
        sparkle.decayCurve = 3;
        v.push_back(sparkle);
    }
    return v;
}

std::vector<Voice> PixelEat() {
    Voice v = Note(Wave::kSquare, 0, 88, 0.05, 0.4);
    v.slide = 4;
    v.duty = 0.25;
    return {v};
}

std::vector<Voice> CoinEat() {
    Voice a = Note(Wave::kSquare, 0, 83, 0.05, 0.35);
    // With almost no decay, the first note holds until the second takes over at 0.05, so the pitch
    // is heard to jump.
    a.sustain = 0.045;
    a.decay = 0.005;
    Voice b = Note(Wave::kSquare, 0.05, 88, 0.15, 0.35);
    b.decayCurve = 1.5;
    return {a, b};
}

std::vector<Voice> TimeFast() {
    Voice w = Note(Wave::kSquare, 0, 55, 0.6, 0.35);
    w.slide = 2.5;
    w.vibratoDepth = 0.12;
    w.vibratoRate = 22;
    w.duty = 0.3;
    w.sustain = 0.35;
    w.decay = 0.25;
    std::vector<Voice> v{w};
    for (int i = 0; i < 5; ++i)
        v.push_back(Hiss(0.1 * i, 8000, 0.004, 0.02, 0.3, 70u + uint32_t(i)));
    return v;
}

std::vector<Voice> TreasureBox() {
    Voice thump = Note(Wave::kSine, 0, 45, 0.18, 0.7);
    thump.slide = -2;
    Voice creak = Hiss(0, 900, 0.03, 0.1, 0.35, 81);
    creak.lowpass = 1500;
    std::vector<Voice> v{thump, creak};
    Run(v, Wave::kTriangle, 0.15, 0.06, {72, 76, 79, 84, 88}, 0.45);
    Voice shine = Note(Wave::kSine, 0.45, 96, 0.45, 0.3);
    shine.decayCurve = 3;
    v.push_back(shine);
    return v;
}

std::vector<Voice> Crystal() {
    std::vector<Voice> v;
    const double notes[3] = {96, 103, 100};
    for (int i = 0; i < 3; ++i) {
        Voice bell = Note(Wave::kSine, 0.06 * i, notes[i], 0.6, 0.45);
        bell.attack = 0.002;
        bell.sustain = 0.01;
        bell.decay = 0.55;
        bell.decayCurve = 3;
        v.push_back(bell);
        // Copied after the envelope is set, so the overtone rings as long as its bell, an octave
        // up and at a third of the volume.
        Voice ping = bell;
        ping.wave = Wave::kTriangle;
        ping.freq *= 2.0;
        ping.volume = 0.15;
        v.push_back(ping);
    }
    return v;
}

std::vector<Voice> SkillButton() {
    Voice rise = Note(Wave::kSaw, 0, 50, 0.3, 0.35);
    rise.slide = 4;
    rise.lowpass = 3500;
    Voice zap = Note(Wave::kSquare, 0.05, 86, 0.25, 0.3);
    zap.slide = -3;
    zap.duty = 0.1;
    zap.dutySweep = 1.5;
    return {rise, zap};
}

std::vector<Voice> NormalButton() {
    Voice v = Note(Wave::kSquare, 0, 84, 0.035, 0.4);
    v.attack = 0.001;
    v.sustain = 0.01;
    v.decay = 0.03;
    v.lowpass = 5000;
    Voice c = Hiss(0, 6000, 0.002, 0.01, 0.25, 91);
    return {v, c};
}

}  // namespace

// Builds the lists anew on each call and returns them by value. An effect function is reachable
// only once it has a line here.
std::vector<Effect> Effects() {
    // One effect a line.
    // clang-format off
    return {
        {"upgrade", Upgrade()},
        {"smallHit", SmallHit()},
        {"bigHit", BigHit()},
        {"bomb", Bomb()},
        {"bossEnter", BossEnter()},
        {"bossWin", BossWin()},
        {"bossFail", BossFail()},
        {"fightEnter", FightEnter()},
        {"waveClear", WaveClear()},
        {"waveLose", WaveLose()},
        {"gainRelic", GainRelic()},
        {"visualChange", VisualChange()},
        {"evolve", Evolve()},
        {"pixelEat", PixelEat()},
        {"coinEat", CoinEat()},
        {"timeFast", TimeFast()},
        {"treasureBox", TreasureBox()},
        {"crystal", Crystal()},
        {"skillButton", SkillButton()},
        {"normalButton", NormalButton()},
    };
    // clang-format on
}

std::vector<float> AuraLoop(double seconds) {
    // Every modulation completes whole cycles within the loop, and the loop is
    // cut from the middle of a longer take so the filters have settled.
    std::vector<float> take;
    double length = seconds * 3;
    Voice hum = Note(Wave::kSaw, 0, 0, length, 0.4);
    // Replaces the pitch passed to Note. For a clean join, freq times seconds must be whole: 2 s
    // hold 220 cycles here and 440 in the buzz, whereas 2.005 s would hold 220.55.
    hum.freq = 110;  // 220 cycles in 2 s
    hum.attack = 0;
    hum.sustain = length;
    hum.decay = 0;
    hum.lowpass = 700;
    hum.vibratoDepth = 0.01;
    // Comes to 4 / seconds, so four vibrato cycles fit the loop at any length; the buzz gets
    // eight.
    hum.vibratoRate = 2.0 / seconds * 2;
    Voice buzz = hum;
    buzz.wave = Wave::kSquare;
    buzz.freq = 220;
    buzz.duty = 0.25;
    buzz.volume = 0.15;
    buzz.lowpass = 1500;
    buzz.vibratoRate = 4.0 / seconds * 2;
    // Starts from hum, not buzz, and so has to reset the lowpass of 700 and the vibrato it
    // inherits.
    Voice crackle = hum;
    crackle.wave = Wave::kNoise;
    crackle.freq = 3000;
    crackle.volume = 0.05;
    crackle.lowpass = 0;
    crackle.highpass = 2000;
    crackle.vibratoDepth = 0;
    crackle.seed = 97;
    Render(hum, take);
    Render(buzz, take);
    Render(crackle, take);
    // The take is three loops long and [n, 2n) is the middle one, so both cuts fall within the
    // sustain.
    size_t n = size_t(seconds * kRate);
    return std::vector<float>(take.begin() + long(n), take.begin() + long(2 * n));
}

}  // namespace sfxgen
