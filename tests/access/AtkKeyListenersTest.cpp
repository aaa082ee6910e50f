#include "common/Headless.h"

#include "vcl/access/LoopAccessHost.h"
#include "vcl/access/atk/AtkKeyListeners.h"
#include "vcl/backend/Backend.h"
#include "vcl/forms/Form.h"

#include <vector>

using namespace vcl;
using namespace vcl::access;

namespace {

// What a listener heard; it consumes the keys it is told to.
struct TEar {
    std::vector<std::pair<AtkKeyEventType, guint>> Heard;
    guint Consumes = 0;
};

gint Listen(AtkKeyEventStruct* event, gpointer data)
{
    auto* ear = static_cast<TEar*>(data);
    ear->Heard.emplace_back(static_cast<AtkKeyEventType>(event->type), event->keyval);
    return event->keyval == ear->Consumes;
}

// Keys reach assistive technology's listeners before the program, and a key
// a listener consumes never reaches the program.
class AtkKeyListenersTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        form = new TForm(nullptr);
        form->SetBounds(10, 10, 200, 100);
        form->OnKeyDown = [this](TObject*, unsigned& key, TShiftState) { reached.push_back(key); };
        form->Show();
        Process();
        host = std::make_unique<TLoopAccessHost>();
        ListenKeysThrough(host.get());
    }

    void TearDown() override
    {
        ListenKeysThrough(nullptr);
        host.reset();
        delete form;
    }

    TForm* form = nullptr;
    std::vector<unsigned> reached;
    std::unique_ptr<TLoopAccessHost> host;
};

TEST_F(AtkKeyListenersTest, ListenersHearEveryKeyAndMayConsumeIt)
{
    EXPECT_FALSE(backend::KeysSnooped()) << "keys are offered while nobody listens";
    TEar first;
    TEar second;
    second.Consumes = VK_INSERT;
    const guint one = AddKeyEventListener(Listen, &first);
    const guint two = AddKeyEventListener(Listen, &second);
    EXPECT_TRUE(backend::KeysSnooped());

    Tap(VK_INSERT);
    Tap('A');
    // Both listeners hear both keys, pressed and released; the consumed one never reaches the form.
    const std::vector<std::pair<AtkKeyEventType, guint>> both = {{ATK_KEY_EVENT_PRESS, VK_INSERT},
        {ATK_KEY_EVENT_RELEASE, VK_INSERT}, {ATK_KEY_EVENT_PRESS, 'A'}, {ATK_KEY_EVENT_RELEASE, 'A'}};
    EXPECT_EQ(first.Heard, both);
    EXPECT_EQ(second.Heard, both);
    EXPECT_EQ(reached, std::vector<unsigned>{'A'});

    RemoveKeyEventListener(two);
    Tap(VK_INSERT);
    EXPECT_EQ(reached, (std::vector<unsigned>{'A', VK_INSERT}));
    RemoveKeyEventListener(one);
    EXPECT_FALSE(backend::KeysSnooped());
}

// Leaving the bus drops the listeners: keys go straight to the program again.
TEST_F(AtkKeyListenersTest, StoppingDropsTheListeners)
{
    TEar ear;
    ear.Consumes = 'A';
    AddKeyEventListener(Listen, &ear);
    ListenKeysThrough(nullptr);
    EXPECT_FALSE(backend::KeysSnooped());
    Tap('A');
    EXPECT_TRUE(ear.Heard.empty());
    EXPECT_EQ(reached, std::vector<unsigned>{'A'});
}

}
