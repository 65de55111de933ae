// SPDX-License-Identifier: MIT
// The design script's tool commands: each does what its session call does, and each bad line
// stops the script with its file, line and reason.
#include "ScriptFixture.h"

namespace {

// Runs design scripts on a session, then asks that same session what they did. A good script is
// judged by bounds, caption, glyphs, order in the form text and the number of undo steps it made;
// a bad one by how its error begins. Selection and form left by a script carry over into the
// checks after it.
class ToolScript : public ScriptTest {};

TEST_F(ToolScript, EachToolCommandDoesWhatTheSessionDoes) {
    // The script names star.png without a folder, so the picture has to lie beside the script.
    std::filesystem::copy_file(kGlyphs + "star.png", Folder / "star.png");
    Run("drop TKvZarnButton 10 10 40 30\n"
        "drop TKvZarnButton 100 25 60 20\n"
        "drop TKvZarnButton 200 5 30 50\n"
        "SELECT-ALL\n"
        "align top\n"
        "size height LARGEST\n"
        "size width first\n"
        "space across\n"
        "select KvZarnButton1\n"
        "front\n"
        "slot top glyph star.png letter U\n"
        "slot bottom letter none\n"
        "grid 16\n"
        "copy\n"
        "paste\n");
    // The first control selected is the model: align top takes its Top of 10, not the smallest, 5.
    // Heights become the largest, 50, and widths the first one's, 40. Spacing keeps the outer two,
    // 10 to 50 and 200 to 240; the 150 between them less the middle's 40 leaves two gaps of 55, so
    // KvZarnButton2 starts at 105.
    const struct {
        const char* Name;
        TDesignRect Bounds;
    } expected[] = {
        {"KvZarnButton1", {10, 10, 50, 60}},
        {"KvZarnButton2", {105, 10, 145, 60}},
        {"KvZarnButton3", {200, 10, 240, 60}},
        {"KvZarnButton4", {26, 26, 66, 76}}, // pasted one grid step of 16 away
    };
    for (const auto& e : expected)
        EXPECT_EQ(BoundsOf(e.Name), e.Bounds) << e.Name;
    Ok(Session->Select({"KvZarnButton1"}));
    // Top is the fourth character and bottom the fifth; a slot without a letter keeps its place as
    // a blank.
    EXPECT_EQ(Value("Caption"), "'CLRU '");
    std::vector<TGlyphSlotView> slots;
    Ok(Session->GlyphSlots(slots));
    EXPECT_GT(slots[0].Glyph.Width, 0);
    const std::string text = Session->FormText();
    EXPECT_LT(text.find("object KvZarnButton2:"), text.find("object KvZarnButton1:"))
        << "brought to the front, written last";
    // Eleven commands made steps; select-all, select, grid and copy made none. Nine undos take
    // back everything from the paste to the third drop.
    for (int step = 0; step < 9; ++step)
        Ok(Session->Undo());
    EXPECT_EQ(Session->ComponentNames(), (TNames{"KvZarnButton1", "KvZarnButton2"}))
        << "each command one undo step";
}

TEST_F(ToolScript, ABadToolLineStopsTheScriptWithItsFileAndLine) {
    const std::string file = Folder / "s.design";
    const std::string three = "drop TKvZarnButton 10 10\ndrop TKvZarnButton 100 10\n"
                              "drop TKvZarnButton 200 10\n";
    const struct {
        std::string Script;
        const char* Error;
    } cases[] = {
        {"select-all now", ":1: usage: select-all"},
        {"align", ":1: usage: align left|right|top|bottom|hcenter|vcenter|parent-hcenter|"
                  "parent-vcenter"},
        {"align middle", ":1: usage: align left|"},
        {"align left", ":1: aligning needs two or more controls selected"},
        {"align parent-vcenter", ":1: no control is selected"},
        {"size width", ":1: usage: size width|height smallest|largest|first"},
        {"size depth largest", ":1: usage: size width|height smallest|largest|first"},
        {three + "select KvZarnButton1\nsize width smallest",
         ":5: sizing needs two or more controls selected"},
        {"space", ":1: usage: space across|down"},
        {three + "select KvZarnButton1 KvZarnButton2\nspace down",
         ":5: spacing needs three or more controls selected"},
        {"front", ":1: no control is selected"},
        {"back 2", ":1: usage: back"},
        {"grid", ":1: usage: grid N (N from 4 to 32)"},
        {"grid 8px", ":1: usage: grid N (N from 4 to 32)"},
        {"grid 2", ":1: the grid size is 4 to 32 pixels, not 2"},
        {"slot top", ":1: usage: slot top|left|center|right|bottom [glyph FILE | clear] "
                     "[letter CHAR|none]"},
        {"slot middle clear", ":1: usage: slot"},
        {"slot top clear clear", ":1: usage: slot"},
        {"slot top letter", ":1: usage: slot"},
        {"slot top letter U", ":1: select one five-way button to edit its glyphs"},
        {three + "slot top letter UP",
         ":4: a caption letter is one character from ! to ~, not 'UP'"},
        {three + "slot left glyph none.png", ":4: "},
        {three + "set Height -5", ":4: Height cannot be negative: -5"},
        {three + "set OnBtnTopClick Go Up",
         ":4: OnBtnTopClick: 'Go Up' is not a valid method name"},
    };
    for (const auto& c : cases) {
        // With a new form, no controls or selection carry over from the case before.
        ASSERT_TRUE(Session->New().Ok);
        const std::string error = ErrorOf(c.Script);
        // Only the beginning is compared, so a case may give a shortened usage text, or just the
        // line number as for none.png.
        EXPECT_TRUE(error.starts_with(file + c.Error)) << c.Script << "\n  gave: " << error;
    }
}

} // namespace
