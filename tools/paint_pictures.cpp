// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Paints the four pictures that ship with Pelmora and writes them as baseline JPEG files.
//
//     paint_pictures <output folder>
//
// Everything is computed from fixed seeds, so two runs write byte-identical files.

#include "assets/pictures.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Colour arithmetic on a floating-point canvas

struct Rgb
{
    double r = 0;
    double g = 0;
    double b = 0;
};

Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Rgb operator*(Rgb a, double k)
{
    return {a.r * k, a.g * k, a.b * k};
}

Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Screen blend: lightens without ever passing white.
Rgb screen(Rgb base, Rgb light, double amount)
{
    auto one = [amount](double c, double l) {
        return 255.0 - (255.0 - c) * (255.0 - l * amount) / 255.0;
    };
    return {one(base.r, light.r), one(base.g, light.g), one(base.b, light.b)};
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double e0, double e1, double x)
{
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

// A colour ramp through evenly spaced stops.
Rgb ramp(const std::vector<Rgb> &stops, double t)
{
    t = clamp01(t) * static_cast<double>(stops.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(t), stops.size() - 2);
    return mix(stops[i], stops[i + 1], t - static_cast<double>(i));
}

class Canvas
{
public:
    Canvas(int width, int height)
        : w(width), h(height), pixels(static_cast<std::size_t>(width * height))
    {
    }

    Rgb &at(int x, int y) { return pixels[static_cast<std::size_t>(y * w + x)]; }

    const int w;
    const int h;

private:
    std::vector<Rgb> pixels;
};

// ---------------------------------------------------------------------------------------------
// Deterministic noise. Lattice values come from an integer hash, grain from a fixed-seed
// Mersenne twister whose raw output is fully defined by the standard.

std::uint32_t hash32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

double lattice(int x, int y, std::uint32_t seed)
{
    const std::uint32_t h = hash32(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^
                                   hash32(static_cast<std::uint32_t>(y) + seed * 0x85ebca6bU));
    return static_cast<double>(h) / 4294967296.0;
}

double lattice1(int x, std::uint32_t seed)
{
    return lattice(x, 0x51ed27, seed);
}

double fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double noise1(double x, std::uint32_t seed)
{
    const double fx = std::floor(x);
    const int ix = static_cast<int>(fx);
    const double a = lattice1(ix, seed);
    return a + (lattice1(ix + 1, seed) - a) * fade(x - fx);
}

double noise2(double x, double y, std::uint32_t seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double u = fade(x - fx);
    const double v = fade(y - fy);
    const double top =
        lattice(ix, iy, seed) + (lattice(ix + 1, iy, seed) - lattice(ix, iy, seed)) * u;
    const double bottom =
        lattice(ix, iy + 1, seed) + (lattice(ix + 1, iy + 1, seed) - lattice(ix, iy + 1, seed)) * u;
    return top + (bottom - top) * v;
}

// Fractal sums, normalised to roughly 0..1.
double fbm1(double x, int octaves, std::uint32_t seed)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += noise1(x, seed + static_cast<std::uint32_t>(o) * 101U) * weight;
        total += weight;
        weight *= 0.5;
        x *= 2.03;
    }
    return sum / total;
}

double fbm2(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += noise2(x, y, seed + static_cast<std::uint32_t>(o) * 131U) * weight;
        total += weight;
        weight *= 0.5;
        x *= 2.01;
        y *= 2.01;
    }
    return sum / total;
}

class Grain
{
public:
    explicit Grain(std::uint32_t seed) : engine(seed) {}

    // Roughly normal, mean 0, standard deviation 1 (sum of four uniforms).
    double next()
    {
        double sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += static_cast<double>(engine()) / 4294967296.0;
        return (sum - 2.0) * std::sqrt(3.0);
    }

private:
    std::mt19937 engine;
};

// Film grain: mostly luminance with a touch of colour, then rounded into an 8-bit image.
QImage develop(Canvas &canvas, std::uint32_t seed, double strength)
{
    Grain grain(seed);
    QImage image(canvas.w, canvas.h, QImage::Format_RGB32);
    for (int y = 0; y < canvas.h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < canvas.w; ++x) {
            const Rgb c = canvas.at(x, y);
            const double luma = grain.next() * strength;
            const double cr = grain.next() * strength * 0.35;
            const double cg = grain.next() * strength * 0.35;
            const double cb = grain.next() * strength * 0.35;
            auto to8 = [](double v) {
                return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
            };
            line[x] = qRgb(to8(c.r + luma + cr), to8(c.g + luma + cg), to8(c.b + luma + cb));
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// Board background: rows of forested ridges fading into blue haze.

struct Ridge
{
    double base;       // mean height of the ridge line
    double amplitude;  // height of its hills
    double wavelength; // width of its hills
    double treeSize;   // crown radius of the trees on it
    std::uint32_t seed;
};

// Height (y, downward) of a ridge line with its tree crowns at x.
class RidgeLine
{
public:
    RidgeLine(const Ridge &r, int width) : ridge(r)
    {
        // Tree crowns, placed once along the whole line.
        const double spacing = ridge.treeSize * 1.15;
        const int count = static_cast<int>(width / spacing) + 8;
        for (int k = -4; k < count; ++k) {
            Tree t;
            t.x = (k + lattice(k, 1, ridge.seed)) * spacing;
            t.radius = ridge.treeSize * (0.65 + 0.7 * lattice(k, 2, ridge.seed));
            t.height = t.radius * (0.5 + 0.9 * lattice(k, 3, ridge.seed));
            t.pointed = lattice(k, 4, ridge.seed) < 0.25;
            if (t.pointed)
                t.height *= 1.7;
            trees.push_back(t);
        }
    }

    double ground(double x) const
    {
        const double n = fbm1(x / ridge.wavelength, 5, ridge.seed);
        // Sharpen the crests a little, as weathered ridges are.
        const double crest =
            1.0 - std::abs(2.0 * fbm1(x / (ridge.wavelength * 1.7), 3, ridge.seed + 7U) - 1.0);
        return ridge.base - ridge.amplitude * ((n - 0.5) * 2.4 + 0.6 * crest);
    }

    double top(double x) const
    {
        double y = ground(x);
        double lift = 0;
        for (const Tree &t : trees) {
            const double dx = std::abs(x - t.x);
            if (dx >= t.radius)
                continue;
            const double q = dx / t.radius;
            const double bump =
                t.pointed ? t.height * (1.0 - q) : t.height * std::sqrt(1.0 - q * q);
            lift = std::max(lift, bump);
        }
        return y - lift;
    }

private:
    struct Tree
    {
        double x;
        double radius;
        double height;
        bool pointed;
    };

    Ridge ridge;
    std::vector<Tree> trees;
};

QImage paintBoardBackground()
{
    constexpr int width = 443;
    constexpr int height = 396;
    Canvas canvas(width, height);

    // Where the hazy sun sits: the light in the haze leans towards the upper right.
    const double sunX = 330;
    const double sunY = 40;

    const Rgb skyTop{168, 194, 222};
    const Rgb skyLow{226, 233, 238};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double t = smoothstep(-20, 140, y);
            Rgb c = mix(skyTop, skyLow, t);
            const double d = std::hypot(x - sunX, (y - sunY) * 1.3);
            c = screen(c, Rgb{255, 250, 238}, 0.55 * std::exp(-d / 90.0));
            // Soft streaks of high cloud.
            const double streak = fbm2(x / 90.0, y / 9.0, 4, 4242U);
            c = screen(c, Rgb{255, 255, 255},
                       0.22 * smoothstep(0.5, 0.75, streak) * (1.0 - smoothstep(30, 90, y)));
            canvas.at(x, y) = c;
        }
    }

    // Far ridges are pale and close to the sky; near ones are dark, saturated blue.
    const std::vector<Rgb> ridgeColours{
        {178, 196, 216}, {150, 173, 202}, {118, 146, 184}, {86, 118, 164},
        {60, 93, 144},   {42, 74, 126},   {34, 62, 112},
    };
    constexpr int layers = 8;
    std::vector<RidgeLine> lines;
    for (int i = 0; i < layers; ++i) {
        const double u = static_cast<double>(i) / (layers - 1);
        Ridge r;
        // Ridges crowd together in the distance; their spacing varies a little.
        r.base = 96.0 + 262.0 * std::pow(u, 1.12) + (lattice(i, 9, 99U) - 0.5) * 12.0 * u;
        r.amplitude = 9.0 + 26.0 * u;
        r.wavelength = 55.0 + 120.0 * u;
        r.treeSize = 1.1 + 5.2 * u * u + 0.6 * u;
        r.seed = 9001U + static_cast<std::uint32_t>(i) * 7919U;
        lines.emplace_back(r, width);
    }

    constexpr int subsamples = 4;
    for (int i = 0; i < layers; ++i) {
        const double u = static_cast<double>(i) / (layers - 1);
        const Rgb body = ramp(ridgeColours, u);
        const Rgb mist = ramp(ridgeColours, u - 0.42) + Rgb{10, 10, 8};
        const double mistAmount = 0.78 - 0.5 * u;
        const double mistDepth = 10.0 + 26.0 * u;
        const double texture = 0.015 + 0.2 * u * u;
        const double leaf = 1.2 + 4.0 * u;
        const std::uint32_t seed = 777U + static_cast<std::uint32_t>(i) * 31U;

        for (int x = 0; x < width; ++x) {
            double tops[subsamples];
            double meanTop = 0;
            for (int s = 0; s < subsamples; ++s) {
                tops[s] = lines[static_cast<std::size_t>(i)].top(x + (s + 0.5) / subsamples);
                meanTop += tops[s] / subsamples;
            }
            const double groundY = lines[static_cast<std::size_t>(i)].ground(x + 0.5);
            for (int y = std::max(0, static_cast<int>(meanTop) - 8); y < height; ++y) {
                double coverage = 0;
                for (double t : tops)
                    coverage += clamp01(y + 1.0 - t) / subsamples;
                if (coverage <= 0)
                    continue;
                const double below = std::max(0.0, y + 0.5 - groundY);
                const double fog = 1.0 - std::exp(-below / mistDepth);
                Rgb c = mix(body, mist, mistAmount * fog);
                // Light from the hazy sun brightens the ridge tops on its side.
                const double sunSide = std::exp(-std::abs(x - sunX) / 220.0);
                c = screen(c, Rgb{235, 240, 245}, (0.16 - 0.12 * u) * sunSide);
                // Canopy: crowns catch the light on the side of the sun and shade the other.
                const double fx = x / leaf;
                const double fy = y / (leaf * 0.85);
                const double relief =
                    fbm2(fx + 0.35, fy - 0.35, 3, seed) - fbm2(fx - 0.35, fy + 0.35, 3, seed);
                const double crowns = fbm2(fx, fy, 3, seed + 5U);
                const double shade =
                    1.0 + texture * (1.0 - 0.75 * fog) * (relief * 1.5 + (crowns - 0.5) * 1.6);
                c = c * shade;
                canvas.at(x, y) = mix(canvas.at(x, y), c, coverage);
            }
        }
    }

    // A faint overall haze and a lens-like fall-off towards the corners.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x - width * 0.5) / width;
            const double dy = (y - height * 0.45) / height;
            const double vignette = 1.0 - 0.22 * (dx * dx + dy * dy) * 2.0;
            canvas.at(x, y) = canvas.at(x, y) * vignette;
        }
    }

    QImage image = develop(canvas, 20240611U, 2.6);
    return image;
}

// ---------------------------------------------------------------------------------------------
// Title background: a sunset over open water.

QImage paintTitleBackground()
{
    constexpr int width = 315;
    constexpr int height = 201;
    constexpr double waterline = 165;
    const double sunX = 158;
    const double sunY = 135;
    const double sunRadius = 11;
    Canvas canvas(width, height);

    const std::vector<Rgb> skyStops{
        {54, 28, 96},  {84, 32, 116}, {124, 36, 124}, {166, 38, 114},
        {196, 40, 84}, {208, 42, 52}, {214, 54, 34},
    };
    auto skyAt = [&](double x, double y) {
        // Broad, faint unevenness keeps the gradient from looking drawn.
        const double drift = (fbm2(x / 120.0, y / 40.0, 3, 2727U) - 0.5) * 0.08;
        Rgb c = ramp(skyStops, y / (waterline - 22.0) + drift);
        const double d = std::hypot(x - sunX, (y - sunY) * 1.5);
        c = screen(c, Rgb{255, 120, 50}, 0.7 * std::exp(-d / 85.0));
        c = screen(c, Rgb{255, 200, 110}, 0.85 * std::exp(-d / 26.0));
        const double round = std::hypot(x - sunX, y - sunY);
        c = screen(c, Rgb{255, 240, 200}, 0.9 * std::exp(-round / 12.0));
        c = screen(c, Rgb{255, 252, 236}, smoothstep(sunRadius + 0.8, sunRadius - 0.8, round));
        return c;
    };

    // The cloud bank in the middle of the sky, and thin bright streaks low over the hills.
    auto cloudDensity = [&](double x, double y) {
        const double bank = std::exp(-std::pow((y - 78.0) / 24.0, 2.0));
        const double n = fbm2(x / 52.0, y / 17.0, 5, 3131U);
        const double gaps = fbm1(x / 38.0, 3, 3232U);
        return (n - 0.5) * 1.7 + bank * 0.62 - 0.3 + (gaps - 0.5) * 0.35 * bank -
               smoothstep(100, 124, y);
    };
    auto streakDensity = [&](double x, double y) {
        const double band = std::exp(-std::pow((y - 119.0) / 3.5, 2.0));
        const double n = fbm2(x / 40.0, y / 2.5, 4, 4141U);
        return band * (n - 0.42) * 2.0;
    };

    for (int y = 0; y <= static_cast<int>(waterline); ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            Rgb c = skyAt(px, py);

            // Sunbeams fanning upward from the sun, soft and uneven.
            const double dx = px - sunX;
            const double dy = sunY - py;
            if (dy > 0) {
                const double angle = std::atan2(dx, dy);
                const double r = std::hypot(dx, dy);
                const double pattern = fbm1(angle * 7.0 + 20.0, 2, 808U);
                const double beams = smoothstep(0.38, 0.8, pattern);
                const double fray = 0.6 + 0.4 * fbm2(angle * 5.0, r / 25.0, 2, 818U);
                const double reach = std::exp(-r / 170.0) * smoothstep(20, 70, r) *
                                     (1.0 - smoothstep(1.0, 1.4, std::abs(angle)));
                c = screen(c, Rgb{255, 176, 150}, 0.42 * beams * reach * fray);
            }

            // Clouds: light from the sun is dimmed by the cloud lying between a point and the
            // sun, so the sides facing it glow and the cores stay dark.
            const double d = cloudDensity(px, py);
            if (d > -0.06) {
                const double toSunX = sunX - px;
                const double toSunY = sunY - py;
                const double len = std::max(1.0, std::hypot(toSunX, toSunY));
                double depth = 0;
                for (int s = 1; s <= 7; ++s) {
                    const double step = 1.6 * s;
                    depth += std::max(
                        0.0, cloudDensity(px + toSunX / len * step, py + toSunY / len * step));
                }
                const double lit = std::exp(-depth * 2.2);
                const double toward = std::exp(-len / 95.0);
                const double ambient = 1.0 - smoothstep(40, 110, py);
                const double inner = fbm2(px / 9.0, py / 5.0, 3, 3434U);
                Rgb core = mix(Rgb{40, 14, 38}, Rgb{84, 34, 74}, 0.35 * ambient + 0.4 * inner);
                const Rgb rim = mix(Rgb{236, 110, 90}, Rgb{255, 214, 150}, toward);
                Rgb cloud = mix(core, rim, clamp01(lit * (0.45 + 1.1 * toward)));
                // Thin edges let the sky glow through.
                const double alpha = smoothstep(-0.06, 0.16, d);
                c = mix(c, cloud, alpha * 0.97);
            }
            const double s = streakDensity(px, py);
            if (s > 0) {
                const double toward = std::exp(-std::abs(px - sunX) / 70.0);
                c = screen(c, Rgb{255, 190, 120}, smoothstep(0, 0.4, s) * (0.25 + 0.6 * toward));
            }
            canvas.at(x, y) = c;
        }
    }

    // Two ridges of hills: a hazy far one at the sides and a dark near one across the whole
    // width, behind which the sun sets.
    constexpr int subsamples = 4;
    auto farHill = [sunX](double x) {
        const double away = smoothstep(40, 90, std::abs(x - sunX));
        return 139.0 - away * (6.0 + 10.0 * fbm1(x / 36.0 + 3.0, 4, 616U));
    };
    auto nearHill = [sunX](double x) {
        const double n = fbm1(x / 60.0, 5, 919U);
        const double trees = 1.8 * fbm1(x / 1.8, 2, 929U);
        const double dip = 4.0 * std::exp(-std::pow((x - sunX) / 34.0, 2.0));
        return std::clamp(135.5 - 14.0 * (n - 0.4) + dip - trees, 123.0, 139.0);
    };
    for (int x = 0; x < width; ++x) {
        double farTops[subsamples];
        double nearTops[subsamples];
        for (int s = 0; s < subsamples; ++s) {
            const double sx = x + (s + 0.5) / subsamples;
            farTops[s] = farHill(sx);
            nearTops[s] = nearHill(sx);
        }
        const double glow = std::exp(-std::abs(x + 0.5 - sunX) / 40.0);
        for (int y = 105; y <= static_cast<int>(waterline); ++y) {
            double farCover = 0;
            double nearCover = 0;
            for (int s = 0; s < subsamples; ++s) {
                farCover += clamp01(y + 1.0 - farTops[s]) / subsamples;
                nearCover += clamp01(y + 1.0 - nearTops[s]) / subsamples;
            }
            Rgb c = canvas.at(x, y);
            const Rgb farColour = mix(Rgb{104, 24, 44}, Rgb{176, 56, 44}, glow);
            c = mix(c, farColour, farCover * 0.9);
            // The near ridge: nearly black, its crest rimmed by the sun behind it.
            const double depth = y + 0.5 - nearTops[0];
            Rgb hill = mix(Rgb{34, 10, 24}, Rgb{16, 5, 12}, clamp01(depth / 10.0));
            const double canopy = fbm2(x / 2.0, y / 2.0, 2, 939U);
            hill = hill * (0.85 + 0.3 * canopy);
            hill =
                screen(hill, Rgb{255, 150, 70}, glow * 0.7 * std::exp(-std::max(0.0, depth) / 1.1));
            c = mix(c, hill, nearCover);
            canvas.at(x, y) = c;
        }
    }

    // The water mirrors the glowing sky, broken into ripples, with a glitter path under the sun.
    for (int y = static_cast<int>(waterline); y < height; ++y) {
        const double fy = y + 0.5;
        const double depth = fy - waterline; // 0 at the shore, growing towards the viewer
        const double nearScale = 1.0 + depth * 0.1;
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5;
            const double swell = fbm2(px / 60.0, fy / (2.5 * nearScale), 3, 4848U) - 0.5;
            const double ripple =
                fbm2(px / (11.0 * nearScale) + swell * 3.0, fy / (1.1 * nearScale), 3, 6262U);
            // Facets tilted towards us mirror the sky higher up, the others the low glow.
            const double mirrorY =
                std::clamp(waterline - 20.0 - (ripple - 0.5) * 260.0 - depth * 0.8, 30.0, 150.0);
            Rgb c =
                skyAt(px + swell * 20.0, mirrorY) * (0.3 + 0.85 * smoothstep(0.25, 0.75, ripple));
            c = mix(c, Rgb{128, 14, 18}, 0.42 + smoothstep(0, 36, depth) * 0.2);

            // The hills' reflection hugs the shore, frayed by the ripples.
            const double shore = 1.0 - smoothstep(0.5, 5.0 + swell * 8.0 + ripple * 3.0, depth);
            c = mix(c, Rgb{26, 7, 14}, 0.9 * shore);

            // Glitter path of the sun.
            const double pathWidth = 6.0 + depth * 1.0;
            const double path = std::exp(-std::pow((px - sunX + swell * 6.0) / pathWidth, 2.0));
            const double glitter = smoothstep(0.52, 0.68, ripple) * path * (1.0 - shore * 0.7);
            c = screen(c, Rgb{255, 214, 140}, clamp01(0.95 * glitter + 0.18 * path));
            canvas.at(x, y) = c;
        }
    }

    return develop(canvas, 19870301U, 2.4);
}

// ---------------------------------------------------------------------------------------------
// Tokens: small cartoon figures on a flat blue ground.

const QColor ground = QColor::fromRgb(assets::kTokenGround);

QImage tokenCanvas()
{
    QImage image(57, 65, QImage::Format_RGB32);
    image.fill(ground);
    return image;
}

QPen outline(const QColor &colour, double width = 1.2)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Player one: a little wanderer seen from behind under a big brown pointed cap, a pack on
// the back and a walking stick in the right hand.
QImage paintTokenOne()
{
    QImage image = tokenCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 24, 14);

    // Walking stick.
    p.setPen(outline(ink, 3.2));
    p.drawLine(QPointF(47.5, 22), QPointF(47.5, 62));
    p.setPen(outline(QColor(150, 98, 52), 1.6));
    p.drawLine(QPointF(47.5, 22.5), QPointF(47.5, 61.5));

    // Boots.
    p.setPen(outline(ink));
    p.setBrush(QColor(92, 52, 26));
    p.drawRoundedRect(QRectF(18.5, 56.5, 8, 6), 2.5, 2.5);
    p.drawRoundedRect(QRectF(30.5, 56.5, 8, 6), 2.5, 2.5);

    // Legs.
    p.setBrush(QColor(96, 100, 112));
    p.drawRect(QRectF(20.5, 51.5, 5, 6));
    p.drawRect(QRectF(31.5, 51.5, 5, 6));

    // Cloak, seen from the back, flaring towards the hem.
    QPainterPath cloak;
    cloak.moveTo(19, 31);
    cloak.cubicTo(17, 40, 13, 48, 12, 54);
    cloak.quadTo(28.5, 58, 45, 54);
    cloak.cubicTo(44, 48, 40, 40, 38, 31);
    cloak.closeSubpath();
    QLinearGradient cloakShade(12, 0, 45, 0);
    cloakShade.setColorAt(0, QColor(60, 128, 64));
    cloakShade.setColorAt(1, QColor(30, 82, 42));
    p.setBrush(cloakShade);
    p.drawPath(cloak);
    p.setPen(outline(QColor(24, 62, 30), 1.0));
    p.drawLine(QPointF(22, 46), QPointF(20, 54.5));
    p.drawLine(QPointF(35, 46), QPointF(37, 54.5));

    // Right hand on the stick.
    p.setPen(outline(ink, 1.0));
    p.setBrush(QColor(238, 196, 150));
    p.drawEllipse(QPointF(46.5, 41), 2.6, 2.6);
    // Sleeve reaching to it.
    QPainterPath sleeve;
    sleeve.moveTo(38, 34);
    sleeve.quadTo(44, 36, 45, 40);
    sleeve.lineTo(42.5, 42.5);
    sleeve.quadTo(40, 40, 38.5, 39);
    sleeve.closeSubpath();
    p.setPen(outline(ink, 1.0));
    p.setBrush(QColor(34, 90, 46));
    p.drawPath(sleeve);

    // Pack on the back, with its flap and straps.
    p.setPen(outline(ink, 1.1));
    p.setBrush(QColor(196, 148, 84));
    p.drawRoundedRect(QRectF(21.5, 35.5, 14, 13), 3, 3);
    p.setBrush(QColor(166, 116, 60));
    QPainterPath flap;
    flap.moveTo(21.5, 39);
    flap.quadTo(28.5, 44, 35.5, 39);
    flap.lineTo(35.5, 38);
    flap.quadTo(35.5, 35.5, 32.5, 35.5);
    flap.lineTo(24.5, 35.5);
    flap.quadTo(21.5, 35.5, 21.5, 38);
    flap.closeSubpath();
    p.drawPath(flap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 206, 96));
    p.drawEllipse(QPointF(28.5, 41.2), 1.2, 1.2);

    // The cap: a wide brim, and a tall cone whose tip bends over to one side.
    p.setPen(outline(ink, 1.3));
    QRadialGradient brimShade(QPointF(22, 29), 30);
    brimShade.setColorAt(0, QColor(168, 110, 58));
    brimShade.setColorAt(1, QColor(112, 68, 32));
    p.setBrush(brimShade);
    p.drawEllipse(QPointF(28.5, 30.5), 25, 6.5);

    QPainterPath cone;
    cone.moveTo(12.5, 30);
    cone.cubicTo(17, 22, 21, 12, 27, 6);
    cone.quadTo(33, 1, 41, 4.5);
    cone.quadTo(35.5, 6.5, 34, 11);
    cone.cubicTo(36, 18, 40, 25, 44.5, 30);
    cone.quadTo(28.5, 35, 12.5, 30);
    cone.closeSubpath();
    QLinearGradient coneShade(12, 0, 45, 0);
    coneShade.setColorAt(0, QColor(178, 118, 62));
    coneShade.setColorAt(0.55, QColor(140, 88, 42));
    coneShade.setColorAt(1, QColor(98, 58, 28));
    p.setBrush(coneShade);
    p.drawPath(cone);

    // Hat band.
    QPainterPath band;
    band.moveTo(14.8, 26.5);
    band.quadTo(28.5, 30.5, 42.2, 26.5);
    band.lineTo(44.5, 30);
    band.quadTo(28.5, 35, 12.5, 30);
    band.closeSubpath();
    p.setPen(outline(ink, 1.0));
    p.setBrush(QColor(70, 40, 20));
    p.drawPath(band);

    // A patch sewn on the cone, and a highlight along its lit side.
    p.setPen(outline(QColor(60, 34, 16), 0.8));
    p.setBrush(QColor(122, 82, 44));
    p.drawRect(QRectF(30, 16, 5, 5));
    p.setPen(outline(QColor(214, 164, 104, 200), 1.1));
    p.setBrush(Qt::NoBrush);
    QPainterPath shine;
    shine.moveTo(18, 25);
    shine.cubicTo(21, 19, 24, 13, 27.5, 8.5);
    p.drawPath(shine);

    p.end();
    return image;
}

// Player two: a little runner in profile, facing right, with long spiky green hair streaming
// back over the shoulders.
QImage paintTokenTwo()
{
    QImage image = tokenCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(22, 26, 30);
    const QColor skin(246, 204, 164);

    // Back leg, stepping behind.
    p.setPen(outline(ink, 1.2));
    p.setBrush(QColor(44, 48, 80));
    QPainterPath backLeg;
    backLeg.moveTo(25, 47);
    backLeg.lineTo(30, 48);
    backLeg.lineTo(24, 58);
    backLeg.lineTo(19.5, 57);
    backLeg.closeSubpath();
    p.drawPath(backLeg);
    p.setBrush(QColor(200, 40, 40));
    p.drawRoundedRect(QRectF(14.5, 56, 8.5, 5), 2.2, 2.2);

    // Back arm.
    p.setBrush(skin.darker(112));
    QPainterPath backArm;
    backArm.moveTo(24, 35);
    backArm.lineTo(19, 43);
    backArm.lineTo(21.5, 44.5);
    backArm.lineTo(27, 37);
    backArm.closeSubpath();
    p.drawPath(backArm);

    // Front leg, reaching forward.
    p.setBrush(QColor(56, 60, 98));
    QPainterPath frontLeg;
    frontLeg.moveTo(27, 47);
    frontLeg.lineTo(32, 47);
    frontLeg.lineTo(38, 56.5);
    frontLeg.lineTo(33.5, 58);
    frontLeg.closeSubpath();
    p.drawPath(frontLeg);
    p.setBrush(QColor(222, 52, 48));
    p.drawRoundedRect(QRectF(33, 56, 9.5, 5), 2.2, 2.2);

    // Torso in a yellow tunic.
    QPainterPath torso;
    torso.moveTo(24, 33);
    torso.quadTo(29, 31, 34, 33);
    torso.quadTo(35.5, 41, 33.5, 49);
    torso.lineTo(24, 49);
    torso.quadTo(22, 41, 24, 33);
    torso.closeSubpath();
    QLinearGradient tunicShade(22, 0, 36, 0);
    tunicShade.setColorAt(0, QColor(226, 150, 20));
    tunicShade.setColorAt(1, QColor(255, 206, 60));
    p.setPen(outline(ink, 1.2));
    p.setBrush(tunicShade);
    p.drawPath(torso);
    p.setPen(outline(QColor(150, 70, 20), 1.6));
    p.drawLine(QPointF(23.6, 45), QPointF(34.2, 45));

    // Front arm swinging forward, fist closed.
    p.setPen(outline(ink, 1.2));
    p.setBrush(QColor(255, 196, 50));
    QPainterPath sleeve;
    sleeve.moveTo(28, 34);
    sleeve.lineTo(35, 40);
    sleeve.lineTo(33, 42.5);
    sleeve.lineTo(26.5, 38);
    sleeve.closeSubpath();
    p.drawPath(sleeve);
    p.setBrush(skin);
    QPainterPath forearm;
    forearm.moveTo(34.5, 39.5);
    forearm.lineTo(40, 36);
    forearm.lineTo(41.5, 38.5);
    forearm.lineTo(34, 42.5);
    forearm.closeSubpath();
    p.drawPath(forearm);
    p.drawEllipse(QPointF(42, 36.5), 2.4, 2.4);

    // Neck and head in profile.
    p.drawRect(QRectF(28, 28.5, 4.5, 4.5));
    QPainterPath head;
    head.moveTo(25, 22);
    head.cubicTo(25, 13, 33, 11, 38, 14);
    head.cubicTo(40.5, 16, 41, 18, 41.5, 20);
    head.lineTo(44, 23); // nose
    head.lineTo(41.3, 24);
    head.quadTo(41.5, 26.5, 40, 27.5); // mouth and chin
    head.quadTo(36, 31, 30, 30);
    head.cubicTo(26, 29, 25, 26, 25, 22);
    head.closeSubpath();
    p.setBrush(skin);
    p.drawPath(head);

    // Eye, mouth, a blush and the ear.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(37.4, 19.8), 1.9, 2.3);
    p.setBrush(QColor(20, 60, 30));
    p.drawEllipse(QPointF(38.2, 20.0), 1.2, 1.7);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(38.6, 19.3), 0.45, 0.45);
    p.setBrush(QColor(240, 140, 130));
    p.drawEllipse(QPointF(36, 24.8), 1.8, 1.1);
    p.setPen(outline(ink, 0.9));
    p.drawLine(QPointF(39.2, 26.5), QPointF(40.8, 26.1));
    p.setBrush(skin.darker(108));
    p.drawEllipse(QPointF(30.5, 22.5), 1.9, 2.4);

    // Long spiky hair: spikes stream back behind the head and down past the shoulders.
    QPainterPath hair;
    hair.moveTo(39.5, 17); // front fringe over the brow
    hair.lineTo(44, 15.5);
    hair.lineTo(39, 13.5);
    hair.lineTo(41, 8.5);
    hair.lineTo(35.5, 10);
    hair.lineTo(35, 3);
    hair.lineTo(30.5, 9);
    hair.lineTo(24, 3.5);
    hair.lineTo(24.5, 10.5);
    hair.lineTo(12, 7.5);
    hair.lineTo(20, 15);
    hair.lineTo(5, 15);
    hair.lineTo(17.5, 21);
    hair.lineTo(4, 26);
    hair.lineTo(17, 27.5);
    hair.lineTo(7, 37);
    hair.lineTo(19, 33);
    hair.lineTo(13, 45);
    hair.lineTo(23, 36);
    hair.lineTo(22.5, 47);
    hair.lineTo(27, 34);
    hair.lineTo(28.5, 29);
    hair.lineTo(28, 25.5); // behind the ear
    hair.quadTo(31, 18, 34.5, 17.5);
    hair.quadTo(37, 18.5, 39.5, 17);
    hair.closeSubpath();
    QLinearGradient hairShade(40, 4, 8, 40);
    hairShade.setColorAt(0, QColor(150, 246, 96));
    hairShade.setColorAt(0.5, QColor(60, 200, 60));
    hairShade.setColorAt(1, QColor(22, 130, 44));
    p.setPen(outline(QColor(14, 70, 24), 1.2));
    p.setBrush(hairShade);
    p.drawPath(hair);

    // Strands inside the mane.
    p.setPen(outline(QColor(20, 110, 36), 0.9));
    p.drawLine(QPointF(27, 12), QPointF(15, 16));
    p.drawLine(QPointF(25, 18), QPointF(12, 25));
    p.drawLine(QPointF(24, 24), QPointF(13, 33));
    p.setPen(outline(QColor(200, 255, 160), 0.9));
    p.drawLine(QPointF(31, 8.5), QPointF(28, 12));
    p.drawLine(QPointF(36.5, 11.5), QPointF(33, 14));

    p.end();
    return image;
}

// ---------------------------------------------------------------------------------------------

bool save(QImage image, const QString &path, int quality)
{
    // 3780 dots per metre is 96 dots per inch.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(image)) {
        std::fprintf(stderr, "paint_pictures: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: paint_pictures <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "paint_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    const bool ok = save(paintBoardBackground(), folder.filePath("board_background.jpg"), 90) &&
                    save(paintTokenOne(), folder.filePath("token_one.jpg"), 95) &&
                    save(paintTokenTwo(), folder.filePath("token_two.jpg"), 95) &&
                    save(paintTitleBackground(), folder.filePath("title_background.jpg"), 90);
    return ok ? 0 : 1;
}
