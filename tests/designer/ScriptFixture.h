// SPDX-License-Identifier: MIT
#pragma once
// Design scripts run on the test's session, with a folder of their own for what they read and
// save.
#include "DesignerFixture.h"
#include "designer/DesignScript.h"

#include <string>
#include <vector>

inline const std::string kGlyphs = std::string(ZARN_EXAMPLES) + "/glyphs/";

class ScriptTest : public DesignerTest {
protected:
    std::vector<TFormFileBytes> Run(const std::string& text) {
        return RunDesignScript(*Session, text, Folder / "s.design");
    }
    // The error a script stops with, "" when it runs.
    std::string ErrorOf(const std::string& text) {
        try {
            Run(text);
        } catch (const EDesignScriptError& e) {
            return e.what();
        }
        return "";
    }
    TTempFolder Folder;
};
