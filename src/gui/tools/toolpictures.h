#pragma once
// The pictures of the support tools, drawn by the program itself: the page pictures of the
// support window, the payment service's button, the urgent-recovery picture and the window
// icons of the support and memory optimisation windows.

#include <QIcon>
#include <QPixmap>

namespace sq {

[[nodiscard]] QPixmap SupportPicture();  // 64 × 64: a letter with a question mark
[[nodiscard]] QPixmap DonationPicture(); // 64 × 64: a coin
[[nodiscard]] QPixmap PaymentLogo();     // the "PayPal" lettering of the donation button
[[nodiscard]] QPixmap UrgentPicture();   // 48 × 48: a memory chip with a warning mark
[[nodiscard]] QIcon SupportIcon();
[[nodiscard]] QIcon MemoryIcon();

} // namespace sq
