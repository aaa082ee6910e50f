// Through-hole components as seen from straight above. Each part knows its
// footprint (for the shadow it casts) and how to paint itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "raster.h"
#include "text.h"

namespace bp {

struct Point {
    double x, y;
};

// Outline and height above the board, for shadow casting. Heights are in
// output pixels (about 2 px per millimetre).
struct Footprint {
    RoundRect shape;
    double height;
};

class Part {
public:
    virtual ~Part() = default;
    virtual std::vector<Footprint> footprint() const = 0;
    virtual void draw(Canvas& canvas, const TextRenderer& text) const = 0;
};

using PartList = std::vector<std::unique_ptr<Part>>;

enum class Orient { Horizontal, Vertical };

constexpr double kPitch = 5.08;  // 0.1 inch at this photo's scale

// Dual-in-line package. Horizontal: notch on the left, pin 1 bottom left.
// Vertical: notch on top, pin 1 top left. Pins count anticlockwise.
class Dip : public Part {
public:
    Dip(Point centre, int pins, Orient orient, std::string marking, std::string code, bool wide = false);
    Point pin(int number) const;
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    RoundRect body() const;
    Point c_;
    int pins_;
    Orient orient_;
    std::string marking_, code_;
    double rowSpan_;  // distance between the two pin rows
};

// Square multi-turn cermet trimmer; the brass screw sits at one corner.
class TrimPot : public Part {
public:
    TrimPot(Point centre, double size, std::string value, bool screwRight);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    double size_;
    std::string value_;
    bool screwRight_;
};

struct Band {
    double at;  // 0..1 along the body
    Rgb colour;
    double width = 1.1;
};

// Axial part (resistor or glass diode) between two solder pads.
class Axial : public Part {
public:
    Axial(Point a, Point b, Rgb body, std::vector<Band> bands, double length = 12.5, double diameter = 4.6);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point a_, b_;
    Rgb body_;
    std::vector<Band> bands_;
    double length_, diameter_;
};

// Resistor colour code for a value such as 4700 ohms with 1 % tolerance.
std::vector<Band> resistorBands(double ohms);
Rgb resistorBody();
std::vector<Band> diodeBands();
Rgb diodeBody();

// Epoxy-dipped ceramic or boxed film capacitor.
class BlockCap : public Part {
public:
    enum class Kind { Ceramic, Film };
    BlockCap(Point centre, Orient orient, Kind kind, std::string marking);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    Orient orient_;
    Kind kind_;
    std::string marking_;
};

// Radial aluminium electrolytic, seen from its vented top.
class Electrolytic : public Part {
public:
    Electrolytic(Point centre, double radius, double stripeAngle);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    double r_, stripe_;
};

class Led : public Part {
public:
    Led(Point centre, Rgb colour, bool lit);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    Rgb colour_;
    bool lit_;
};

// Straight pin header, `cols` along x and `rows` along y.
class PinHeader : public Part {
public:
    PinHeader(Point centre, int cols, int rows, double pitch);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    int cols_, rows_;
    double pitch_;
};

// Shrouded box header for a ribbon cable, long axis vertical.
class BoxHeader : public Part {
public:
    BoxHeader(Point centre, int pairs);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    int pairs_;
};

// Screw terminal block, positions stacked vertically, wires entering from the left.
class TerminalBlock : public Part {
public:
    TerminalBlock(Point centre, int positions, double pitch);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    int positions_;
    double pitch_;
};

// TO-220 regulator laid flat, leads pointing down.
class Regulator : public Part {
public:
    Regulator(Point centre, std::string marking);
    Point lead(int n) const;
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    std::string marking_;
};

// HC-49 crystal can, long axis horizontal.
class Crystal : public Part {
public:
    Crystal(Point centre, std::string marking);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    std::string marking_;
};

// Piano-style DIP switch, switches side by side along x.
class DipSwitch : public Part {
public:
    DipSwitch(Point centre, int switches, unsigned onMask);
    std::vector<Footprint> footprint() const override;
    void draw(Canvas& canvas, const TextRenderer& text) const override;

private:
    Point c_;
    int n_;
    unsigned on_;
};

}  // namespace bp
