// Analogue side: eight input channels, each an op-amp stage with a gain and
// an offset trimmer, feeding the multiplexer and the converter.
#include <string>

#include "layout.h"
#include "layout_internal.h"

namespace bp {

namespace {

Point centreOf(const PixelRect& r) { return {r.centreX(), r.centreY()}; }

// Trimmer indices in kTrimmerRects for a channel.
size_t gainIndex(int ch) { return static_cast<size_t>(ch < 4 ? ch : ch + 4); }
// Channels 0-3 map to slots 0-3 (gain) and 4-7 (offset), while channels 4-7 skip ahead by 4. For
// example, channel 5 gives gain slot 9 and offset slot 13.
size_t offsetIndex(int ch) { return static_cast<size_t>(ch < 4 ? ch + 4 : ch + 8); }

void trimmer(BoardDesign& d, size_t index, const std::string& role) {
    const Point c = centreOf(kTrimmerRects[index]);
    const bool gain = role == "GAIN";
    // Any role other than GAIN is marked 103, and odd slots pass true as the last TrimPot
    // argument.
    d.add<TrimPot>(c, kTrimmerSize, gain ? "203" : "103", index % 2 == 1);
    // Three lands sit 5 below the centre, spaced kPitch/2*1.9 apart.
    for (int k = -1; k <= 1; ++k) d.pcb.land({c.x + k * kPitch / 2 * 1.9, c.y + 5}, 1.9);
    silkText(d, role, c.x, c.y + kTrimmerSize / 2 + 5.4, 4.6, Align::Center);
    // Reference numbers count from 1 by slot, so slot 9 is labelled VR10.
    silkText(d, tag("VR", index + 1), c.x + kTrimmerSize / 2 + 1.5, c.y - kTrimmerSize / 2 + 3.6, 4.2);
}

// Channel stage for channels 0-3, below the top row of trimmers.
void upperChannel(BoardDesign& d, int ch, int refBase) {
    const Point g = centreOf(kTrimmerRects[gainIndex(ch)]), o = centreOf(kTrimmerRects[offsetIndex(ch)]);
    // The stage sits midway between its two trimmers at a fixed height. For channel 0, rects 0 and
    // 4 have centres at x 213.5 and 255.5, so x = 234.5.
    const Point c{(g.x + o.x) / 2, 96};
    Dip& amp = d.add<Dip>(c, 8, Orient::Horizontal, "DX2402CP", tag("DX 97", 10 + ch));
    lands(d, amp, 8);
    silkText(d, tag("CH", ch), c.x, 82, 6.5, Align::Center, 0, Typeface::Heavy);
    silkText(d, tag("U", 20 + ch), c.x + 13, 91, 4.4);

    // r2b, the right end of the lower resistor, is the output pad; channelOutputs reaches it by
    // recomputing these same coordinates, so the two places must change together.
    const Point r1a{c.x - 10.16, 116}, r1b{c.x + 10.16, 116}, r2a{c.x - 10.16, 124.5}, r2b{c.x + 10.16, 124.5};
    resistor(d, r1a, r1b, 10000);
    // The value steps by 100 per channel, from 4700 for channel 0 to 5000 for channel 3, so each
    // gets its own colour code.
    resistor(d, r2a, r2b, 4700 + ch * 100);
    silkText(d, tag("R", refBase), c.x + 13, 118, 4.2);
    silkText(d, tag("R", refBase + 1), c.x + 13, 126.5, 4.2);
    d.add<BlockCap>(Point{c.x - 16.5, c.y}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");

    // Trimmers connect from 5 below their centres, which is the middle land placed in trimmer().
    d.pcb.route({g.x, g.y + 5}, amp.pin(7), 1.0);
    d.pcb.route({o.x, o.y + 5}, amp.pin(5), 1.0);
    d.pcb.route(amp.pin(1), r1a, 1.0);
    d.pcb.route(amp.pin(4), r1b, 1.0, true);
    d.pcb.track({r1b, r2b}, 1.0);
    d.pcb.route(amp.pin(8), {amp.pin(8).x - 3, amp.pin(8).y - 8}, 1.0, true);
    d.pcb.via({amp.pin(8).x - 3, amp.pin(8).y - 8});
    d.pcb.route(r2a, {r2a.x + 4, r2a.y + 8}, 1.0);
    d.pcb.via({r2a.x + 4, r2a.y + 8});
    // Inputs come up from the solder side just below the package.
    for (int pin : {2, 3}) {
        d.pcb.track({amp.pin(pin), {amp.pin(pin).x, amp.pin(pin).y + 5.4}}, 1.0);
        d.pcb.via({amp.pin(pin).x, amp.pin(pin).y + 5.4});
    }
}

// Channel stage for channels 4-7, between the lower two rows of trimmers.
void lowerChannel(BoardDesign& d, int ch, int refBase) {
    const Point g = centreOf(kTrimmerRects[gainIndex(ch)]), o = centreOf(kTrimmerRects[offsetIndex(ch)]);
    const Point c{(g.x + o.x) / 2, 244};
    Dip& amp = d.add<Dip>(c, 8, Orient::Horizontal, "DX2402CP", tag("DX 97", 10 + ch));
    lands(d, amp, 8);
    silkText(d, tag("CH", ch), c.x, 232, 6.5, Align::Center, 0, Typeface::Heavy);
    silkText(d, tag("U", 20 + ch), c.x - 13, 262, 4.4, Align::Right);

    // The stage uses the same midpoint rule at y 244. rb at (c.x+17, 253.8) is the pad that
    // channelOutputs picks up.
    const Point ra{c.x + 17, 233.5}, rb{c.x + 17, 253.8};
    resistor(d, ra, rb, 10000);
    silkText(d, tag("R", refBase), c.x + 21, 246, 4.2);
    d.add<BlockCap>(Point{c.x - 16.5, c.y}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");

    d.pcb.route({g.x, g.y + 5}, amp.pin(7), 1.0);
    // Unlike the upper stage, the offset trimmer feeds pin 2 here and the resistor hangs from pin
    // 5.
    d.pcb.route({o.x, o.y + 5}, amp.pin(2), 1.0, true);
    d.pcb.route(amp.pin(5), ra, 1.0, true);
    d.pcb.route(amp.pin(4), {amp.pin(4).x + 5, amp.pin(4).y + 10}, 1.0);
    d.pcb.via({amp.pin(4).x + 5, amp.pin(4).y + 10});
}

// Multiplexer, converter, reference and offset DAC; returns the multiplexer.
const Dip& converter(BoardDesign& d) {
    // The four chips sit in one row at y 163, at x 250, 345, 420 and 485. The silkscreen below
    // uses these coordinates as literals, so moving a chip means editing its labels too.
    Dip& mux = d.add<Dip>(Point{250, 163}, 16, Orient::Horizontal, "DXM-8 JN", "DX 9722");
    Dip& adc = d.add<Dip>(Point{345, 163}, 28, Orient::Horizontal, "DXA1208", "DX 9731", true);
    Dip& ref = d.add<Dip>(Point{420, 163}, 8, Orient::Horizontal, "DXR-10", "DX 9704");
    Dip& dac = d.add<Dip>(Point{485, 163}, 14, Orient::Horizontal, "DX5028", "DX 9719");
    lands(d, mux, 16);
    lands(d, adc, 28);
    lands(d, ref, 8);
    lands(d, dac, 14);
    silkText(d, "U10", 225, 172, 4.4, Align::Right);
    silkText(d, "U11", 306, 181, 4.4, Align::Right);
    silkText(d, "U12", 420, 179, 4.4, Align::Center);
    silkText(d, "U13", 485, 179, 4.4, Align::Center);
    silkText(d, "MUX", 250, 149, 4.6, Align::Center);
    silkText(d, "A/D", 299, 166, 4.6, Align::Right);

    // Multiplexer output and reference into the converter.
    d.pcb.chamfered({mux.pin(9), {mux.pin(9).x, 144}, {adc.pin(15).x, 144}, adc.pin(15)}, 1.0, 2.0);
    // Each link leaves the pin vertically, runs along a lane at y 150 above or y 182 below, and
    // then drops to the converter pin.
    d.pcb.chamfered({ref.pin(5), {ref.pin(5).x, 150}, {adc.pin(18).x, 150}, adc.pin(18)}, 1.0);
    d.pcb.chamfered({ref.pin(1), {ref.pin(1).x, 182}, {adc.pin(11).x + 1, 182}, adc.pin(11)}, 1.0);
    for (int i = 1; i <= 7; ++i) d.pcb.route(dac.pin(i), {dac.pin(i).x - 3, dac.pin(i).y + 9}, 1.0);
    for (int i = 1; i <= 7; ++i) d.pcb.via({dac.pin(i).x - 3, dac.pin(i).y + 9});
    for (int i = 19; i <= 26; ++i) {
        Point p = adc.pin(i);
        d.pcb.route(p, {p.x + 2, p.y - 6}, 1.0, true);
        d.pcb.via({p.x + 2, p.y - 6});
    }
    d.add<BlockCap>(Point{420, 144}, Orient::Horizontal, BlockCap::Kind::Film, "0.1\u00b5 63");
    d.add<BlockCap>(Point{485, 144}, Orient::Horizontal, BlockCap::Kind::Film, "0.1\u00b5 63");
    d.add<Electrolytic>(Point{540, 165}, 6.5, -2.4);
    silkRing(d, {540, 165}, 7.3);
    silkText(d, "C5", 540, 181, 4.6, Align::Center);
    return mux;
}

// Channel outputs: upper channels drop onto the multiplexer's top row on lanes
// above the converter; lower channels climb between the trimmers to its
// bottom row. Lane order keeps the tracks from crossing.
void channelOutputs(BoardDesign& d, const Dip& mux) {
    for (int ch = 0; ch < 4; ++ch) {
        const Point g = centreOf(kTrimmerRects[gainIndex(ch)]), o = centreOf(kTrimmerRects[offsetIndex(ch)]);
        const Point pad{(g.x + o.x) / 2 + 10.16, 124.5};
        // Channel 0 ends on mux pin 13 and channel 3 on pin 10. Lanes step by 2.6 from y 129, so
        // channel 3 runs at 136.8.
        const Point pin = mux.pin(13 - ch);
        const double lane = 129 + ch * 2.6;
        if (ch == 0)
            d.pcb.route(pad, pin, 1.0);
        else
            d.pcb.chamfered({pad, {pad.x, lane}, {pin.x, lane}, pin}, 1.0, 2.0);
    }
    for (int ch = 4; ch < 8; ++ch) {
        const Point g = centreOf(kTrimmerRects[gainIndex(ch)]), o = centreOf(kTrimmerRects[offsetIndex(ch)]);
        const double cx = (g.x + o.x) / 2;
        const Point pad{cx + 17, 253.8};
        // The riser is 14 right of the pad, so the first leg climbs at 45 degrees. Lanes go from y
        // 190.5 for channel 4 to 183 for channel 7, and pins count down from 8 to 5.
        const double riser = cx + 31, lane = 190.5 - (ch - 4) * 2.5;
        const Point pin = mux.pin(12 - ch);
        d.pcb.chamfered({pad, {riser, pad.y - (riser - pad.x)}, {riser, lane}, {pin.x, lane}, pin}, 1.0, 2.0);
    }
}

}  // namespace

void layoutAnalog(BoardDesign& d) {
    // Trimmer placement only reads kTrimmerRects, as do the stage functions, so its position in
    // this sequence affects only the order of d.parts.
    for (int ch = 0; ch < 8; ++ch) {
        trimmer(d, gainIndex(ch), "GAIN");
        trimmer(d, offsetIndex(ch), "OFFSET");
    }
    // The upper stages label R30 through R37 in pairs, and the lower stages label R44 through R47.
    for (int ch = 0; ch < 4; ++ch) upperChannel(d, ch, 30 + ch * 2);
    for (int ch = 4; ch < 8; ++ch) lowerChannel(d, ch, 40 + ch);
    channelOutputs(d, converter(d));

    // Input connector; its nets go to the solder side right away.
    const Point j2{580, 150};
    d.add<BoxHeader>(j2, 10);
    // Ten rows of two lands are centred on j2, with row 0 at 4.5 pitches above it. Only even rows
    // route their left land 12 left to a via.
    for (int i = 0; i < 10; ++i) {
        const double y = j2.y + (i - 4.5) * kPitch;
        d.pcb.land({j2.x - kPitch / 2, y}, 1.8);
        d.pcb.land({j2.x + kPitch / 2, y}, 1.8);
        if (i % 2 == 0) {
            d.pcb.route({j2.x - kPitch / 2, y}, {j2.x - 12, y}, 1.0);
            d.pcb.via({j2.x - 12, y});
        }
    }
    // One quarter turn sets the label on its side beside the header.
    silkText(d, "J2  ANALOG IN", 566, 150, 5, Align::Center, 1);
    silkText(d, "1", 573, 112, 4.4, Align::Center);

    // Supply decoupling for the analogue rails along the right edge.
    d.add<Electrolytic>(Point{572, 226}, 7.0, 2.4);
    d.add<Electrolytic>(Point{572, 256}, 7.0, 2.4);
    silkRing(d, {572, 226}, 7.8);
    silkRing(d, {572, 256}, 7.8);
    silkText(d, "C6", 562, 214, 4.6, Align::Right);
    silkText(d, "C7", 562, 244, 4.6, Align::Right);
    d.add<BlockCap>(Point{572, 288}, Orient::Vertical, BlockCap::Kind::Film, "1µ 63");
    silkText(d, "C8", 564, 298, 4.6, Align::Right);
    for (double y : {226.0, 256.0}) {
        d.pcb.route({572, y + 3}, {560, y + 12}, 2.0, true);
        d.pcb.via({560, y + 12});
    }

    // Parts between the bottom row of trimmers.
    d.add<BlockCap>(Point{277, 288}, Orient::Horizontal, BlockCap::Kind::Film, "0.1µ 63");
    silkText(d, "C9", 277, 300, 4.6, Align::Center);
    resistor(d, {377, 268}, {377, 288.3}, 100000);
    silkText(d, "R52", 381, 281, 4.2);
    resistor(d, {468, 268}, {468, 288.3}, 100000);
    silkText(d, "R53", 472, 281, 4.2);
    d.add<BlockCap>(Point{486, 279}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");
    // The lower ends of R52 and R53 drop to vias 5 left and 7.7 below.
    d.pcb.route({377, 288.3}, {372, 296}, 1.0);
    d.pcb.via({372, 296});
    d.pcb.route({468, 288.3}, {463, 296}, 1.0);
    d.pcb.via({463, 296});

    // Odd parts in the gaps of the top row.
    resistor(d, {288, 20}, {288, 40.3}, 22000);
    resistor(d, {389, 20}, {389, 40.3}, 22000);
    d.add<BlockCap>(Point{478, 40}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");
    silkText(d, "R28", 292, 46, 4.2);
    silkText(d, "R29", 393, 46, 4.2);
}

}  // namespace bp
