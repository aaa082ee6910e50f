// Bus side of the card: edge fingers, bus buffers and address decoding,
// supply input and regulation, and the range jumpers with supply LEDs.
#include "layout.h"
#include "layout_internal.h"

namespace bp {

namespace {

// Short escape from a pin to a via, where the net drops to the solder side.
void escape(BoardDesign& d, Point from, double dx, double dy, double width = 1.0) {
    Point to{from.x + dx, from.y + dy};
    d.pcb.route(from, to, width, true);
    d.pcb.via(to);
}

void edgeConnector(BoardDesign& d, const Dip& buffer, const Dip& decoder) {
    d.pcb.fingers(120, 31);   // 8-bit section
    d.pcb.fingers(285.5, 18);  // 16-bit extension
    d.pcb.keyNotch(276.5, 282.5);
    // Data lines straight up into the bus transceiver.
    for (int i = 0; i < 10; ++i) d.pcb.route(d.pcb.fingerTop(static_cast<size_t>(i)), buffer.pin(i + 1), 1.0);
    // Address lines fan into the comparator.
    for (int i = 0; i < 8; ++i) d.pcb.route(d.pcb.fingerTop(static_cast<size_t>(10 + i)), decoder.pin(3 + i), 1.0);
    // Ground contacts join on a wide bus; the rest drop to vias at staggered heights.
    const Point gndA = d.pcb.fingerTop(24), gndB = d.pcb.fingerTop(40);
    d.pcb.track({gndA, {gndA.x, 309}, {gndB.x, 309}, gndB}, 2.6);
    d.pcb.via({(gndA.x + gndB.x) / 2, 309});
    for (size_t i = 18; i < 49; ++i) {
        if (i == 24 || i == 40 || i % 3 == 1) continue;  // ground, or an unused contact
        const Point top = d.pcb.fingerTop(i);
        const double rise = 5 + static_cast<double>((i * 7) % 3) * 2.5;
        d.pcb.track({top, {top.x, top.y - rise}}, 1.0);
        d.pcb.via({top.x, top.y - rise});
    }
}

void powerSection(BoardDesign& d) {
    const Point c{kPowerConnectorRect.centreX(), kPowerConnectorRect.centreY()};
    d.add<TerminalBlock>(c, 2, 17.0);
    const Point plus{c.x + 3.5, c.y - 8.5}, minus{c.x + 3.5, c.y + 8.5};
    d.pcb.land(plus, 3.0);
    d.pcb.land(minus, 3.0);
    silkText(d, "+", c.x + 22, c.y - 6, 9, Align::Center, 0, Typeface::Heavy);
    silkText(d, "\u2212", c.x + 22, c.y + 11, 9, Align::Center, 0, Typeface::Heavy);
    silkText(d, "J3  PWR IN", c.x - 24, c.y - 30, 5.5);

    // Reverse-polarity diode and bulk capacitors.
    const Point da{66, 266}, db{86.3, 266};
    d.pcb.land(da, 2.3);
    d.pcb.land(db, 2.3);
    d.add<Axial>(da, db, diodeBody(), diodeBands(), 8.0, 3.4);
    silkText(d, "D1", 76, 261, 5, Align::Center);
    d.add<Electrolytic>(Point{82, 292}, 8.5, 2.4);
    d.add<Electrolytic>(Point{96, 319}, 6.5, 2.4);
    silkRing(d, {82, 292}, 9.3);
    silkRing(d, {96, 319}, 7.3);
    silkText(d, "C1", 93, 281, 5);
    silkText(d, "C2", 106, 312, 5);
    d.pcb.track({plus, {da.x - 16, plus.y}, {da.x - 16, da.y}, da}, 2.4);
    d.pcb.chamfered({minus, {minus.x, 324}, {88, 324}, {96, 319}}, 2.4);

    // Regulators lying on the board, bolted through their tabs.
    const Regulator& pos = d.add<Regulator>(Point{28, 229}, "7805");
    const Regulator& neg = d.add<Regulator>(Point{70, 229}, "7905");
    silkText(d, "U8", 9, 214, 5);
    silkText(d, "U9", 84, 214, 5);
    for (int i = 1; i <= 3; ++i) {
        d.pcb.land(pos.lead(i), 2.4);
        d.pcb.land(neg.lead(i), 2.4);
    }
    // Protected input runs under both regulators to the 7805; the other
    // leads drop straight to the solder side.
    d.pcb.chamfered({db, {db.x, 259}, {pos.lead(1).x, 259}, pos.lead(1)}, 2.4);
    const Point stubs[5][2] = {{pos.lead(2), {28, 253}},       {pos.lead(3), {38.5, 253}},
                               {neg.lead(1), {59.5, 253}},     {neg.lead(2), {70, 253}},
                               {neg.lead(3), {80.5, 253}}};
    for (const auto& s : stubs) {
        d.pcb.track({s[0], s[1]}, 2.0);
        d.pcb.via(s[1]);
    }
    d.add<BlockCap>(Point{49, 251}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");
    d.add<BlockCap>(Point{92, 236}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");
}

void ledDisplay(BoardDesign& d) {
    const Point c{kLedDisplayRect.centreX(), kLedDisplayRect.centreY()};
    const double pitch = 5.6;
    d.add<PinHeader>(c, 8, 2, pitch);
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 2; ++row)
            d.pcb.land({c.x + (col - 3.5) * pitch, c.y + (row - 0.5) * pitch}, 1.9);
    const Rgb green = rgb8(70, 235, 90), red = rgb8(240, 40, 30), amber = rgb8(250, 170, 20);
    const Point leds[4] = {{c.x - 30, c.y - 4.5}, {c.x - 30, c.y + 4.5}, {c.x + 30, c.y - 4.5}, {c.x + 30, c.y + 4.5}};
    const Rgb colours[4] = {green, green, red, amber};
    for (int i = 0; i < 4; ++i) d.add<Led>(leds[i], colours[i], true);
    silkFrame(d, c.x - 23.8, c.y - 6.6, c.x + 23.8, c.y + 6.6);
    silkText(d, "+5V", c.x - 34.5, c.y - 2.6, 4.6, Align::Right);
    silkText(d, "+12V", c.x - 34.5, c.y + 6.4, 4.6, Align::Right);
    silkText(d, "\u221212V", c.x + 34.5, c.y - 2.6, 4.6);
    silkText(d, "REF", c.x + 34.5, c.y + 6.4, 4.6);
    silkText(d, "J1  RANGE", c.x, c.y - 8.6, 5, Align::Center);
    silkText(d, "1", c.x - 26.5, c.y + 4.6, 4.2, Align::Center);
    // LED series resistors above, fed from the rails.
    resistor(d, {c.x - 30, 14}, {c.x - 30, 34.3}, 1000);
    resistor(d, {c.x + 30, 14}, {c.x + 30, 34.3}, 1000);
    silkText(d, "R1", c.x - 35, 27, 5, Align::Right);
    silkText(d, "R2", c.x + 35, 27, 5);
    d.pcb.route({c.x - 30, 34.3}, leds[0], 1.0);
    d.pcb.route({c.x + 30, 34.3}, leds[2], 1.0);
    for (int col = 0; col < 8; ++col) {
        Point pin{c.x + (col - 3.5) * pitch, c.y + pitch / 2};
        d.pcb.route(pin, {pin.x + 6, pin.y + 20}, 0.9);
        d.pcb.via({pin.x + 6, pin.y + 20});
    }
}

}  // namespace

void layoutDigital(BoardDesign& d) {
    Dip& buffer = d.add<Dip>(Point{140, 245}, 20, Orient::Horizontal, "74HC245N", "DX 9634");
    Dip& decoder = d.add<Dip>(Point{165, 200}, 20, Orient::Horizontal, "74HC688N", "DX 9631");
    Dip& select = d.add<Dip>(Point{150, 157}, 16, Orient::Horizontal, "74HC138N", "DX 9702");
    Dip& latch = d.add<Dip>(Point{28, 156}, 20, Orient::Vertical, "74HC574N", "DX 9628");
    Dip& schmitt = d.add<Dip>(Point{72, 153.46}, 14, Orient::Vertical, "74HC14N", "DX 9715");
    for (const Dip* chip : {&buffer, &decoder, &latch}) lands(d, *chip, 20);
    lands(d, select, 16);
    lands(d, schmitt, 14);
    silkFrame(d, 112, 235.5, 168, 254.5);
    silkText(d, "U2", 112, 233, 5);
    silkText(d, "U3", 137, 188, 5);
    silkText(d, "U4", 124, 146, 5);
    silkText(d, "U5", 12, 129, 5);
    silkText(d, "U6", 59, 129, 5);

    edgeConnector(d, buffer, decoder);
    // Transceiver outputs climb to the latch and the decoder's compare inputs.
    for (int i = 11; i <= 18; ++i) escape(d, buffer.pin(i), -4, -8 - (i % 2) * 5);
    for (int i = 11; i <= 20; ++i) escape(d, decoder.pin(i), 3, -9 - (i % 3) * 3);
    for (int i = 1; i <= 8; ++i) escape(d, select.pin(i), -3, 9 + (i % 2) * 4);
    for (int i = 9; i <= 16; ++i) escape(d, select.pin(i), 4, -8 - (i % 2) * 4);
    for (int i = 1; i <= 10; i += 1 + i % 2) escape(d, latch.pin(i), -7, 0);
    // Latch outputs run straight across to the Schmitt buffers.
    for (int i = 1; i <= 7; ++i) d.pcb.track({schmitt.pin(i), latch.pin(20 - i)}, 1.0);
    for (int i = 8; i <= 14; i += 2) escape(d, schmitt.pin(i), 7, 0);

    d.add<DipSwitch>(Point{58, 92}, 8, 0b01001101u);
    silkFrame(d, 34.5, 80.5, 81.5, 103.5);
    silkText(d, "S1  ADDR", 35, 78, 5);
    d.add<Crystal>(Point{106, 128}, "8.000");
    silkText(d, "Y1", 96, 121, 5);
    d.add<BlockCap>(Point{93, 151}, Orient::Vertical, BlockCap::Kind::Ceramic, "22");
    d.add<BlockCap>(Point{118, 157}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");
    d.add<BlockCap>(Point{190, 245}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");
    d.add<BlockCap>(Point{198, 200}, Orient::Vertical, BlockCap::Kind::Ceramic, "104");

    powerSection(d);
    ledDisplay(d);
}

}  // namespace bp
