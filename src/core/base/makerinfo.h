#pragma once
// The maker's own values: the support address (support mail and bug reports), the home page
// and the maker's name on its link, and the encrypted payment button of the donation form.
// Whoever builds the program sets them through CMake cache variables (see README); an empty
// value was not set, and the controls that would use it are hidden or disabled.

#include <string>
#include <string_view>

namespace sq {

struct MakerValues
{
    std::string supportAddress;
    std::string homePage;
    std::string name;
    std::string paymentButton;
};

// The values this copy of the program was built with; tests may change them.
[[nodiscard]] MakerValues& Maker();

// The web-payment script of the payment service and the command of an encrypted button.
inline constexpr std::string_view PaymentScript = "https://www.paypal.com/cgi-bin/webscr";
inline constexpr std::string_view PaymentCommand = "_s-xclick";

} // namespace sq
