// SPDX-License-Identifier: MIT
#pragma once
// The window's files: New, Open, a recent file, Save and Save As (text or binary), each file
// named in a small path prompt; unsaved changes are asked about before the form is replaced or
// the window closed; and the picture file a bitmap property loads.
#include "hosts/designer/DesignerContext.h"

#include <functional>
#include <optional>
#include <string>

class TFilePrompts {
public:
    enum class TAction { New, Open, OpenFile, Close };

    // quit ends the window once closing is confirmed; used hears of each form file opened or
    // saved.
    TFilePrompts(TDesignerContext& context, std::function<void()> quit,
                 std::function<void(const std::string&)> used);

    // Asks about unsaved changes first, when there are any.
    void Request(TAction action);
    // Opens that file without a prompt, after asking about unsaved changes.
    void RequestFile(const std::string& path);
    // True when the window may close now; otherwise the question is put.
    bool MayClose();
    void Save();
    void SaveAs();
    void LoadPicture(const std::string& propertyPath);
    // The prompt or question that is open, if any; at the top level of a frame.
    void Draw();
    // The form's file was opened or saved in this format; Save keeps it.
    TDesignFormat Format() const { return FFormat; }

private:
    enum class TPrompt { None, Unsaved, Open, SaveAs, Picture };

    const char* Title() const;
    void Carry(TAction action);
    void Ask(TPrompt prompt, std::string path);
    bool SaveTo(const std::string& path, TDesignFormat format);
    bool OpenFile(const std::string& path);
    // Runs the prompt's action on the path entered; false keeps the prompt open with an error.
    bool Confirm();
    void DrawUnsaved();
    void DrawPathPrompt();

    TDesignerContext& FContext;
    std::function<void()> FQuit;
    std::function<void(const std::string&)> FUsed;
    std::string FFile; // what OpenFile opens
    TDesignFormat FFormat = TDesignFormat::Text;
    TPrompt FPrompt = TPrompt::None;
    bool FOpenNow = false;
    std::optional<TAction> FPending; // what waits for the answer or for a save
    std::string FPath;
    std::string FPictureProperty;
    int FSaveFormat = 0; // the Save As prompt's choice: 0 text, 1 binary
    std::string FError;
    bool FRefocus = false;
};
