#pragma once
// The freeze operation behind FreezeWindow, UnfreezeWindow and ResetBusyState: it changes a
// window's busy counters and the application-wide count on the main window, and applies
// what each change means to the windows (blocked size, overlay and busy sign, busy window,
// refusal sound players).

namespace sq {

class ChildWindow;

class BusyTransitions final
{
public:
    BusyTransitions() = delete;

    // Mode 1 one level more, 0 one level less, -1 all levels of the window ended.
    static void apply(ChildWindow& form, ChildWindow& mainForm, int mode);
    // A window destroyed while busy gives its levels back to the application-wide count, so
    // that the main window can still close afterwards.
    static void forget(ChildWindow& form, ChildWindow& mainForm);

private:
    static void block(ChildWindow& form, bool isMain);
    static void release(ChildWindow& form, bool isMain);
    static void showSign(ChildWindow& form, bool isMain);
    static void hideSign(ChildWindow& form, bool isMain);
    static void changeApplicationCount(ChildWindow& mainForm, int mode, int released);
};

} // namespace sq
