// Costs of the board's hot paths on the headless backend: shading a ring,
// building the looks of the card's 18 circles, a hover state change on a lit
// group whose popup exists, and the first build of a popup. The hover and the
// full repaint run at user-interface scales 1, 1.5 and 2 (the argument, in quarters).

#include "app/MainForm.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/ShadeRing.h"
#include "vcl/backend/ScaledBackend.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Canvas.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace vcl;

namespace {

// The main window maximized on a headless screen of 1920 × 1080 logical pixels, mapped by the scale.
class TMainWindow {
public:
    explicit TMainWindow(TScale scale = {})
        : FScale(scale)
    {
        auto backend = std::make_unique<backend::THeadlessBackend>(scale.Edge(1920), scale.Edge(1080));
        FScreen = backend.get();
        backend::SetBackend(backend::WithScale(std::move(backend), scale));
        FApplication = std::make_unique<TApplication>();
        Application->CreateForm(MainForm);
        MainForm->Show();
        Application->ProcessMessages();
    }
    ~TMainWindow()
    {
        FApplication.reset();
        backend::SetBackend(nullptr);
    }

    backend::THeadlessBackend& HeadlessScreen() { return *FScreen; }
    TBoardHighlight* Circle(const char* name) { return static_cast<TBoardHighlight*>(MainForm->FindComponent(name)); }
    void MoveOnto(TControl* control)
    {
        TPoint p = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
        FScreen->MoveMouse(FScale.Edge(p.X), FScale.Edge(p.Y));
        Application->ProcessMessages();
    }
    void MoveOff()
    {
        FScreen->MoveMouse(FScale.Edge(5), FScale.Edge(1000));
        Application->ProcessMessages();
    }

private:
    TScale FScale;
    backend::THeadlessBackend* FScreen;
    std::unique_ptr<TApplication> FApplication;
};

void BM_ShadeRing65(benchmark::State& state)
{
    TBitmap source(65, 65);
    source.Canvas().Brush.Color = RGB(128, 128, 128);
    source.Canvas().FillRect({0, 0, 65, 65});
    TBitmap bitmap(65, 65);
    for (auto _ : state) {
        bitmap.Assign(source);
        ShadeRing(bitmap, 64, 64, 1.0f, clYellow, true);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
}
BENCHMARK(BM_ShadeRing65);

// The first paint of the card's 18 circles over the decoded photograph: each
// builds its three looks (a copy of what lies beneath and three shadings).
void BM_FirstPaintOfTheCardsCircles(benchmark::State& state)
{
    TMainWindow window;
    std::vector<TRect> places;
    for (int i = 0; i < MainForm->BoardImage1->ControlCount(); ++i) {
        if (auto* c = dynamic_cast<TBoardHighlight*>(MainForm->BoardImage1->Controls(i)))
            places.push_back(c->BoundsRect());
    }
    std::vector<TBoardHighlight*> circles;
    for (auto _ : state) {
        state.PauseTiming();
        for (TBoardHighlight* c : circles)
            delete c;
        circles.clear();
        Application->ProcessMessages();
        for (const TRect& r : places) {
            auto* c = new TBoardHighlight(MainForm);
            c->SetParent(MainForm->BoardImage1);
            c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
            circles.push_back(c);
        }
        state.ResumeTiming();
        Application->ProcessMessages();
    }
    state.counters["circles"] = static_cast<double>(places.size());
}
BENCHMARK(BM_FirstPaintOfTheCardsCircles)->Unit(benchmark::kMicrosecond);

// Enter then leave an "Offset Calibration" circle whose popup exists: two state changes per iteration.
void BM_HoverEnterAndLeave(benchmark::State& state)
{
    TMainWindow window(TScale::Quarters(static_cast<int>(state.range(0))));
    TBoardHighlight* circle = window.Circle("BoardHighlight13");
    window.MoveOnto(circle);
    window.MoveOff();
    for (auto _ : state) {
        window.MoveOnto(circle);
        window.MoveOff();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HoverEnterAndLeave)->ArgName("quarters")->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);

// Building a popup the first time: a fresh main window per iteration, timed from the enter only.
void BM_FirstPopupBuild(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            TMainWindow window;
            TBoardHighlight* circle = window.Circle("BoardHighlight5");
            state.ResumeTiming();
            window.MoveOnto(circle);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPopupBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

// Painting the whole maximized main window.
void BM_FullRepaintMaximized(benchmark::State& state)
{
    TMainWindow window(TScale::Quarters(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        MainForm->Invalidate();
        MainForm->PaintNow();
    }
}
BENCHMARK(BM_FullRepaintMaximized)->ArgName("quarters")->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

// The least a full repaint of the maximized main window does at each scale: one
// colour over a back buffer of the window's size on the screen, and the frame
// copied out as the headless present does. What it costs more at scale 2 than
// at scale 1 beyond the four times the pixels is the memory's: 8 MB stay in
// the processor's caches, 32 MB do not.
void BM_FullRepaintFloor(benchmark::State& state)
{
    TMainWindow window(TScale::Quarters(static_cast<int>(state.range(0))));
    const TRect client = window.HeadlessScreen().ClientRect(MainForm->WindowId());
    TBitmap buffer;
    buffer.SetSize(client.Width(), client.Height());
    TBitmap screen;
    screen.SetSize(buffer.Width(), buffer.Height());
    for (auto _ : state) {
        for (int y = 0; y < buffer.Height(); ++y)
            std::fill(buffer.ScanLine(y), buffer.ScanLine(y) + buffer.Width(), 0x336699u);
        for (int y = 0; y < buffer.Height(); ++y)
            std::memcpy(screen.ScanLine(y), buffer.ScanLine(y), sizeof(std::uint32_t) * static_cast<std::size_t>(buffer.Width()));
        benchmark::DoNotOptimize(screen.ScanLine(0));
    }
}
BENCHMARK(BM_FullRepaintFloor)->ArgName("quarters")->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

}
