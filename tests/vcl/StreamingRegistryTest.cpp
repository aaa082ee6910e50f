/*
 * Checks the class registry the reader relies on. Class names and property paths are looked up
 * regardless of letter case. A class's property table extends its base's, and a derived
 * registration may replace one of the base's entries. Registering a taken name or an unknown base
 * throws EComponentError and adds nothing. Registration happens once, behind a once_flag, because
 * the registry is shared by the whole test program.
 */
#include "common/Headless.h"

#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/streaming/ClassBuilder.h"
#include "vcl/streaming/ClassRegistry.h"
#include "vcl/streaming/Reader.h"

#include <mutex>

using namespace vcl;

namespace {

// A panel whose registration replaces one entry of its base's table.
class TCaptionPanel : public TPanel {
public:
    using TPanel::TPanel;
    VCL_CLASS_NAME(TCaptionPanel)

    std::string Written;
};

class TRegistryForm : public TForm {
public:
    using TForm::TForm;
    VCL_CLASS_NAME(TRegistryForm)
};

void RegisterRegistryClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Registers Caption as a plain string stored in Written, replacing the Caption entry
        // inherited from TPanel.
        RegisterClass(TClassBuilder<TCaptionPanel>("TCaptionPanel", "TPanel")
                          .String("Caption", &TCaptionPanel::Written)
                          .Info());
        RegisterClass(TClassBuilder<TRegistryForm>("TRegistryForm", "TForm").Abstract().Info());
    });
}

class StreamingRegistryTest : public HeadlessTest {
protected:
    void SetUp() override { RegisterRegistryClasses(); }
    TClassRegistry& Registry() { return TClassRegistry::Instance(); }
};

TEST_F(StreamingRegistryTest, NamesIgnoreLetterCase)
{
    // Both spellings resolve to the same entry, and the dotted path "font.HEIGHT" is matched
    // regardless of case.
    EXPECT_EQ(Registry().Find("tpanel"), Registry().Find("TPanel"));
    ASSERT_NE(Registry().Find("TPanel"), nullptr);
    EXPECT_NE(Registry().Find("TPanel")->FindProperty("font.HEIGHT"), nullptr);
}

TEST_F(StreamingRegistryTest, TablesExtendTheirBaseAndMayReplaceItsEntries)
{
    const TClassInfo* form = Registry().Find("TForm");
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->FindProperty("ClientWidth"), nullptr);
    EXPECT_NE(form->FindProperty("Left"), nullptr);
    EXPECT_NE(form->FindProperty("Tag"), nullptr);
    // TForm's table includes the TControl and TComponent entries but not the panel-only
    // BevelOuter; TMenuItem has no Left.
    EXPECT_EQ(form->FindProperty("BevelOuter"), nullptr);
    EXPECT_EQ(Registry().Find("TMenuItem")->FindProperty("Left"), nullptr);

    auto* root = new TRegistryForm(Application);
    LoadComponentFromText(root, "object F: TRegistryForm\n"
                                "  object P: TCaptionPanel\n"
                                "    Caption = 'own'\n"
                                "    BevelOuter = bvNone\n"
                                "  end\n"
                                "end\n");
    auto* panel = dynamic_cast<TCaptionPanel*>(root->FindComponent("P"));
    ASSERT_NE(panel, nullptr);
    // The replaced entry received the written text, so the panel's own caption stays empty, while
    // the inherited BevelOuter entry still applies.
    EXPECT_EQ(panel->Written, "own");
    EXPECT_EQ(panel->Caption(), "");
    EXPECT_EQ(panel->BevelOuter(), bvNone);
}

TEST_F(StreamingRegistryTest, RefusesATakenNameAndAnUnknownBase)
{
    // "tpanel" clashes with the existing TPanel because names ignore case.
    EXPECT_THROW(RegisterClass(TClassBuilder<TPanel>("tpanel", "TCustomPanel").Info()), EComponentError);
    EXPECT_THROW(RegisterClass(TClassBuilder<TPanel>("TOtherPanel", "TNoSuchBase").Info()), EComponentError);
    // The failed registration left no entry behind.
    EXPECT_EQ(Registry().Find("TOtherPanel"), nullptr);
}

}
