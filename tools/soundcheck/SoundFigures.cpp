/*
 * Measures clips and finished mixes: peak, loudness, onset, share of high sound and, for loops,
 * how well the end joins the start. Signals are first split into two channels, then run through
 * chains of second-order filters, squared and averaged over sliding windows. The same loudness
 * path serves single clips and whole mixes, so their figures can be compared. The loop flag passes
 * down through filtering and windowing, because a loop has to be judged as if it never stopped.
 * Silence reads as -200 dB instead of minus infinity.
 */
#include "soundcheck/SoundFigures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundcheck {

namespace {

constexpr double kRate = engine::kSampleRate;

// One second-order filter section, direct form I.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. They carry over from sample to sample, so each signal needs
    // its own copy of the filter.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The coefficients are divided by a0 here, which is why the filter step has no a0 term. A larger q
// lifts the response around the corner frequency.
Biquad highPass(double hertz, double q) {
    const double w = 2 * std::numbers::pi * hertz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// The two stages of the BS.1770 K-weighting, made for our rate.
std::vector<Biquad> kWeighting() {
    const double shelfK = std::tan(std::numbers::pi * 1681.974450955533 / kRate), shelfQ = 0.7071752369554196;
    const double vh = std::pow(10, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    const double s0 = 1 + shelfK / shelfQ + shelfK * shelfK;
    Biquad shelf{(vh + vb * shelfK / shelfQ + shelfK * shelfK) / s0, 2 * (shelfK * shelfK - vh) / s0,
                 (vh - vb * shelfK / shelfQ + shelfK * shelfK) / s0, 2 * (shelfK * shelfK - 1) / s0,
                 (1 - shelfK / shelfQ + shelfK * shelfK) / s0};
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / kRate), q = 0.5003270373238773;
    const double h0 = 1 + k / q + k * k;
    // The numerator 1, -2, 1 adds up to zero, so a constant offset in the signal does not count as
    // loudness.
    Biquad low{1, -2, 1, 2 * (k * k - 1) / h0, (1 - k / q + k * k) / h0};
    return {shelf, low};
}

// The chain is taken by value, so each call works on its own copy of the filter state. A one-shot
// starts at pass 1 and runs once; a loop's second pass overwrites the output of the first.
std::vector<double> filtered(const std::vector<double>& signal, std::vector<Biquad> chain, bool loop) {
    // A loop is run through twice so that the filters have settled when the
    // kept pass begins.
    std::vector<double> out(signal.size());
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < signal.size(); ++i) {
            double v = signal[i];
            for (Biquad& b : chain) v = b(v);
            out[i] = v;
        }
    return out;
}

// Mean square over sliding windows of `window` frames every `hop` frames;
// a loop wraps round, a one-shot is padded with silence.
std::vector<double> windowMeans(const std::vector<double>& squares, std::size_t window, std::size_t hop, bool loop) {
    std::vector<double> means;
    const std::size_t n = squares.size();
    // One zero instead of an empty list gives the maximum search in loudest something to find, so
    // an empty mix reads -200.
    if (n == 0) return {0};
    // With 1000 frames, a window of 400 and a hop of 100, a one-shot has 601 possible starts and
    // yields 7 windows, the last one at 600; a loop yields 10, the later ones wrapping. A one-shot
    // shorter than the window gets a single window, still divided by the full length, so a very
    // short sound reads quieter.
    const std::size_t starts = loop ? n : (n > window ? n - window + 1 : 1);
    for (std::size_t s = 0; s < starts; s += hop) {
        double sum = 0;
        for (std::size_t i = 0; i < window; ++i) {
            const std::size_t at = s + i;
            if (at < n) sum += squares[at];
            else if (loop) sum += squares[at % n];
        }
        means.push_back(sum / static_cast<double>(window));
    }
    return means;
}

double lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200; }

// Each channel of the device's two: a mono clip plays on both.
std::vector<std::vector<double>> deviceChannels(const engine::PcmClip& clip) {
    std::vector<std::vector<double>> channels(2, std::vector<double>(static_cast<std::size_t>(clip.frames())));
    for (std::size_t f = 0; f < channels[0].size(); ++f) {
        const std::size_t at = f * static_cast<std::size_t>(clip.channels);
        channels[0][f] = clip.samples[at] / 32767.0;
        channels[1][f] = clip.channels > 1 ? clip.samples[at + 1] / 32767.0 : channels[0][f];
    }
    return channels;
}

// Channel energies are added, not averaged, so a mono clip heard on both channels reads about 3 dB
// above one channel alone. The filters in before run ahead of the weighting, which lets a caller
// ask how loud the sound stays after a cut.
double loudest(const std::vector<std::vector<double>>& channels, bool loop, const std::vector<Biquad>& before = {}) {
    std::vector<double> squares(channels[0].size(), 0.0);
    for (const auto& channel : channels) {
        std::vector<Biquad> chain = before;
        for (const Biquad& k : kWeighting()) chain.push_back(k);
        const std::vector<double> weighted = filtered(channel, chain, loop);
        for (std::size_t i = 0; i < squares.size(); ++i) squares[i] += weighted[i] * weighted[i];
    }
    const auto window = static_cast<std::size_t>(0.4 * kRate), hop = static_cast<std::size_t>(0.01 * kRate);
    const std::vector<double> means = windowMeans(squares, window, hop, loop);
    return lufs(*std::max_element(means.begin(), means.end()));
}

}  // namespace

// Full scale, 1.0, is 0 dB; 0.1 gives -20.
double toDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -200; }

Figures measure(const engine::PcmClip& clip, bool loop) {
    Figures f;
    const auto channels = deviceChannels(clip);
    const std::size_t n = channels[0].size();
    f.seconds = static_cast<double>(n) / kRate;
    // An empty clip keeps the default figures; the code below reads the first and last sample.
    if (n == 0) return f;
    double peak = 0, all = 0, high = 0;
    // Starts at the clip's length, so a clip that never reaches the threshold reports its whole
    // duration as onset.
    std::size_t onset = n;
    for (const auto& channel : channels) {
        // These two q values together make a fourth-order Butterworth high-pass, flat above 8 kHz
        // and steep below it.
        const std::vector<double> above = filtered(channel, {highPass(8000, 0.5412), highPass(8000, 1.3066)}, loop);
        for (std::size_t i = 0; i < n; ++i) {
            peak = std::max(peak, std::fabs(channel[i]));
            all += channel[i] * channel[i];
            high += above[i] * above[i];
        }
        // The threshold of -30 dB is an amplitude of about 0.032; the channel that reaches it
        // first sets the onset.
        for (std::size_t i = 0; i < n; ++i)
            if (std::fabs(channel[i]) >= std::pow(10, -30.0 / 20)) {
                onset = std::min(onset, i);
                break;
            }
    }
    f.peakDb = toDb(peak);
    f.onsetMs = 1000.0 * static_cast<double>(onset) / kRate;
    f.highShare = all > 0 ? high / all : 0;
    f.loudness = loudest(channels, loop);
    // Negative when removing the sound below 250 Hz makes the clip quieter: -20 before and -26
    // after gives -6.
    f.tabletLossDb = loudest(channels, loop, {highPass(250, std::numbers::sqrt2 / 2)}) - f.loudness;
    if (loop) {
        const auto& c = channels[0];
        f.startDb = toDb(std::fabs(c[0]));
        for (const auto& channel : channels) {
            // The jump from the last sample back to the first, kept beside the largest jump inside
            // the clip so the two can be compared.
            f.seamStep = std::max(f.seamStep, std::fabs(channel[0] - channel[n - 1]));
            for (std::size_t i = 1; i < n; ++i) f.largestStep = std::max(f.largestStep, std::fabs(channel[i] - channel[i - 1]));
        }
        // The loop's level in 10 ms pieces: the quietest of the first 50 ms
        // after the seam against the 50 ms before it, which the loop should
        // carry on from (a loop ending in a rest has nothing to carry on).
        std::vector<double> squares(n, 0.0);
        for (const auto& channel : channels)
            for (std::size_t i = 0; i < n; ++i) squares[i] += channel[i] * channel[i];
        const auto window = static_cast<std::size_t>(0.01 * kRate);
        // Window and hop are equal, so the pieces do not overlap, and with wrapping off a
        // remainder shorter than one piece is dropped.
        const std::vector<double> means = windowMeans(squares, window, window, false);
        // Ten pieces are the least that keep the first five and the last five apart; shorter loops
        // keep the default dip.
        if (means.size() >= 10) {
            const double after = *std::min_element(means.begin(), means.begin() + 5);
            std::vector<double> before(means.end() - 5, means.end());
            std::sort(before.begin(), before.end());
            // The middle of the five sorted pieces stands for the level before the seam, so one
            // odd piece cannot sway it. At or below 1e-6 the ending counts as a rest and no dip is
            // set. A fall from 0.01 to 0.001 gives -10 dB, and the 1e-12 floor keeps the logarithm
            // finite when the start is silent.
            if (before[2] > 1e-6) f.seamDipDb = 10 * std::log10(std::max(after, 1e-12) / before[2]);
        }
    }
    return f;
}

// Expects left and right samples interleaved. The mix is treated as a one-shot, so its end does
// not wrap round to its start.
double loudestMoment(const std::vector<float>& stereo) {
    std::vector<std::vector<double>> channels(2, std::vector<double>(stereo.size() / 2));
    for (std::size_t f = 0; f < channels[0].size(); ++f) {
        channels[0][f] = stereo[f * 2];
        channels[1][f] = stereo[f * 2 + 1];
    }
    return loudest(channels, false);
}

// Takes the highest sample of either channel; an empty mix gives -200.
double peakDb(const std::vector<float>& stereo) {
    double peak = 0;
    for (float v : stereo) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return toDb(peak);
}

}  // namespace soundcheck
