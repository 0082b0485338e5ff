#pragma once
// The freeze operation behind FreezeForm, UnfreezeForm and ResetBusyState: it changes a
// window's busy counters and the application-wide count on the main window, and applies
// what each change means to the windows (blocked size, overlay and busy sign, busy window,
// refusal sound players).

namespace sq {

class TFormX;

class BusyTransitions final
{
public:
    BusyTransitions() = delete;

    // Mode 1 one level more, 0 one level less, -1 all levels of the window ended.
    static void apply(TFormX& form, TFormX& mainForm, int mode);
    // A window destroyed while busy gives its levels back to the application-wide count, so
    // that the main window can still close afterwards.
    static void forget(TFormX& form, TFormX& mainForm);

private:
    static void block(TFormX& form, bool isMain);
    static void release(TFormX& form, bool isMain);
    static void showSign(TFormX& form, bool isMain);
    static void hideSign(TFormX& form, bool isMain);
    static void changeApplicationCount(TFormX& mainForm, int mode, int released);
};

} // namespace sq
