#pragma once
// The designer core on this program's platform, with the button registered as its package's
// Register registers it, and a folder of its own for each test that writes files.
#include "control/Register.h"
#include "designer/DesignSession.h"
#include "designer/Designer.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string FormData(const std::string& name) {
    return std::string(ZARN_TEST_DATA) + "/forms/" + name;
}

class DesignerTest : public ::testing::Test {
protected:
    // The session first: it makes the palette receive what Register registers.
    DesignerTest() : Session(NewDesignSession()) { KvZarnButton::Register(); }

    // Asserts that the action was carried out.
    static void Ok(const TDesignResult& result) { ASSERT_TRUE(result.Ok) << result.Error; }

    const TInspectorRow* Row(const std::string& path,
                             TInspectorPage page = TInspectorPage::Properties) {
        Rows = Session->InspectorRows(page);
        const auto it = std::find_if(Rows.begin(), Rows.end(),
                                     [&](const TInspectorRow& r) { return r.Path == path; });
        return it == Rows.end() ? nullptr : &*it;
    }
    std::string Value(const std::string& path) {
        const TInspectorRow* row = Row(path);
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
    std::vector<std::uint32_t> Pixels() {
        Session->UpdateFormPixels();
        const TDesignPixels p = Session->FormPixels();
        return {p.Pixels, p.Pixels + static_cast<std::size_t>(p.Width) * p.Height};
    }

    std::unique_ptr<TDesignSession> Session;
    std::vector<TInspectorRow> Rows;
};
