// SPDX-License-Identifier: MIT
#include "hosts/designer/FormTextDraft.h"

namespace {

// Shown with plain line feeds: ImGui's editor keeps a carriage return as a character of its
// own, after which typed text would start a line the reader counts and the person does not
// see. The reader takes either line end.
std::string ShownText(TDesignSession& session) {
    std::string text = session.FormText();
    std::erase(text, '\r');
    return text;
}

} // namespace

void TFormTextDraft::Reload(TDesignSession& session) {
    FBaseState = session.FormStateId();
    FText = ShownText(session);
    FEdited = false;
}

bool TFormTextDraft::Stale(TDesignSession& session) const {
    return session.FormStateId() != FBaseState;
}

TDesignResult TFormTextDraft::Apply(TDesignSession& session) {
    if (Stale(session))
        return TDesignResult::Refused("the form changed after this text was edited: Reload shows "
                                      "the form as it is now (the edit is lost)");
    TDesignResult applied = session.ApplyFormText(FText);
    if (applied) Reload(session);
    return applied;
}
