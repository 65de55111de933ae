// SPDX-License-Identifier: MIT
#pragma once
// What the designer fuzzers share: a session on this program's platform with the button on the
// palette, starting each input from a small form, and the checks that whatever the designer
// made reads back.
#include "FuzzInput.h"
#include "control/Register.h"
#include "designer/Designer.h"
#include "platform/streaming/format/FormFile.h"

#include <memory>
#include <string>
#include <vector>

namespace design_fuzz {

// Two buttons, one of them with a glyph, and a caption with a character code: what the scripts
// and actions work on.
inline const char* const kSmallForm = "object Form1: TForm1\r\n"
                                      "  ClientHeight = 160\r\n"
                                      "  ClientWidth = 240\r\n"
                                      "  object KvZarnButton1: TKvZarnButton\r\n"
                                      "    Left = 8\r\n"
                                      "    Top = 8\r\n"
                                      "    Caption = 'a'#13'b'\r\n"
                                      "  end\r\n"
                                      "  object KvZarnButton2: TKvZarnButton\r\n"
                                      "    Left = 100\r\n"
                                      "    Top = 40\r\n"
                                      "    ButtonShape = shDiamond\r\n"
                                      "  end\r\n"
                                      "end\r\n";

// The session, made once: the palette receives what Register registers after it exists.
inline TDesignSession& Session() {
    static const std::unique_ptr<TDesignSession> session = [] {
        std::unique_ptr<TDesignSession> s = NewDesignSession();
        KvZarnButton::Register();
        return s;
    }();
    return *session;
}

// The session on the small form, put there by one undo step.
inline TDesignSession& FreshSession() {
    TDesignSession& s = Session();
    FUZZ_CHECK(s.New().Ok);
    FUZZ_CHECK(s.ApplyFormText(kSmallForm).Ok);
    return s;
}

// Bytes the designer made must read back as a form file.
inline void CheckReadsBack(const std::vector<std::uint8_t>& bytes) {
    try {
        ReadFormData(bytes, "saved");
    } catch (const EFormFileError& e) {
        FuzzFailure(__FILE__, __LINE__, e.what());
    }
}

// The form as it is, in both formats, reads back; every step undoes and redoes.
inline void CheckForm(TDesignSession& s) {
    for (TDesignFormat format : {TDesignFormat::Text, TDesignFormat::Binary}) {
        std::vector<std::uint8_t> bytes;
        const TDesignResult saved = s.FormBytes(format, bytes);
        if (!saved) FuzzFailure(__FILE__, __LINE__, saved.Error.c_str());
        CheckReadsBack(bytes);
    }
    const std::string text = s.FormText();
    int steps = 0;
    for (; s.CanUndo(); ++steps) {
        const TDesignResult undone = s.Undo();
        if (!undone) FuzzFailure(__FILE__, __LINE__, undone.Error.c_str());
    }
    for (int i = 0; i < steps; ++i) {
        const TDesignResult redone = s.Redo();
        if (!redone) FuzzFailure(__FILE__, __LINE__, redone.Error.c_str());
    }
    FUZZ_CHECK(s.FormText() == text);
}

} // namespace design_fuzz
