// SPDX-License-Identifier: MIT
#pragma once
// The designer core on this program's platform, with the button registered as its package's
// Register registers it, and a folder of its own for each test that writes files.
#include "control/Register.h"
#include "designer/DesignSession.h"
#include "designer/Designer.h"
#include "tests/platform/streaming/StreamingTestUtil.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string FormData(const std::string& name) {
    return std::string(ZARN_TEST_DATA) + "/forms/" + name;
}

using TNames = std::vector<std::string>;

// The paths of the rows at depth whose path starts with prefix, in the grid's order.
inline TNames PathsAt(const std::vector<TPropertyGridRow>& rows, int depth,
                      const std::string& prefix = "") {
    TNames paths;
    for (const TPropertyGridRow& r : rows)
        if (r.Depth == depth && r.Path.starts_with(prefix)) paths.push_back(r.Path);
    return paths;
}

class DesignerTest : public ::testing::Test {
protected:
    // The session first: it makes the palette receive what Register registers.
    DesignerTest() : Session(NewDesignSession()) { KvZarnButton::Register(); }

    // Asserts that the action was carried out.
    static void Ok(const TDesignResult& result) { ASSERT_TRUE(result.Ok) << result.Error; }

    const TPropertyGridRow* Row(const std::string& path,
                                TPropertyGridPage page = TPropertyGridPage::Properties) {
        Rows = Session->PropertyGridRows(page);
        const auto it = std::find_if(Rows.begin(), Rows.end(),
                                     [&](const TPropertyGridRow& r) { return r.Path == path; });
        return it == Rows.end() ? nullptr : &*it;
    }
    // A press and release without moving, and a drag through its middle, as a hand does them.
    void Click(int x, int y, unsigned shift = 0) {
        Session->PointerDown(x, y, TDesignButton::Left, shift);
        Session->PointerUp(x, y, TDesignButton::Left, shift);
    }
    void Drag(int x0, int y0, int x1, int y1, unsigned shift = 0) {
        Session->PointerDown(x0, y0, TDesignButton::Left, shift);
        Session->PointerMove((x0 + x1) / 2, (y0 + y1) / 2, shift);
        Session->PointerMove(x1, y1, shift);
        Session->PointerUp(x1, y1, TDesignButton::Left, shift);
    }
    std::string Value(const std::string& path) {
        const TPropertyGridRow* row = Row(path);
        return row ? row->Value : "<no row " + path + ">";
    }
    TDesignRect BoundsOf(const std::string& name) {
        EXPECT_TRUE(Session->Select({name}).Ok);
        const TSelectionView view = Session->Selection();
        return view.Bounds.empty() ? TDesignRect{} : view.Bounds.front();
    }
    std::uint32_t PixelAt(int x, int y) {
        const TDesignPixels p = Session->FormPixels();
        return p.Pixels[static_cast<std::size_t>(y) * p.Width + x];
    }
    // The form as text and as binary form file.
    struct TFormCopy {
        std::string Text;
        std::vector<std::uint8_t> Binary;
        bool operator==(const TFormCopy&) const = default;
    };
    TFormCopy Copy() {
        TFormCopy copy{Session->FormText(), {}};
        EXPECT_TRUE(Session->FormBytes(TDesignFormat::Binary, copy.Binary).Ok);
        return copy;
    }

    // Runs the actions one after another, each of which must change the form's text, then undoes
    // them all and redoes them all: each step must give back the text and the binary form it had
    // then, byte for byte.
    using TActions = std::vector<std::pair<const char*, std::function<TDesignResult()>>>;
    void ExpectUndoAndRedoRestoreEveryText(const TActions& actions) {
        std::vector<TFormCopy> copies = {Copy()};
        for (const auto& [name, action] : actions) {
            const TDesignResult r = action();
            ASSERT_TRUE(r.Ok) << name << ": " << r.Error;
            copies.push_back(Copy());
            ASSERT_NE(copies.back().Text, copies[copies.size() - 2].Text)
                << name << " changed nothing";
        }
        for (std::size_t i = copies.size() - 1; i > 0; --i) {
            Ok(Session->Undo());
            const TFormCopy now = Copy();
            ASSERT_EQ(now.Text, copies[i - 1].Text) << "undoing " << actions[i - 1].first;
            ASSERT_EQ(now.Binary, copies[i - 1].Binary) << "undoing " << actions[i - 1].first;
        }
        EXPECT_EQ(Session->Undo().Error, "there is nothing to undo");
        for (std::size_t i = 1; i < copies.size(); ++i) {
            Ok(Session->Redo());
            const TFormCopy now = Copy();
            ASSERT_EQ(now.Text, copies[i].Text) << "redoing " << actions[i - 1].first;
            ASSERT_EQ(now.Binary, copies[i].Binary) << "redoing " << actions[i - 1].first;
        }
        EXPECT_EQ(Session->Redo().Error, "there is nothing to redo");
    }

    std::vector<std::uint32_t> Pixels() {
        Session->UpdateFormPixels();
        const TDesignPixels p = Session->FormPixels();
        return {p.Pixels, p.Pixels + static_cast<std::size_t>(p.Width) * p.Height};
    }

    std::unique_ptr<TDesignSession> Session;
    std::vector<TPropertyGridRow> Rows;
};
