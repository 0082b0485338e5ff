#pragma once
// The maker's own values shown and used by the support window: the home page and the name on
// its link, the payment service's script and the encrypted payment button. The maintainer's
// e-mail address lives with the accounts (Account0).

#include <string_view>

namespace sq::maker {

inline constexpr std::string_view Name = "Corvanta";
inline constexpr std::string_view HomePage = "https://www.corvanta.example.org/";

// The web-payment script of the payment service and the command of an encrypted button.
inline constexpr std::string_view PaymentScript = "https://www.paypal.com/cgi-bin/webscr";
inline constexpr std::string_view PaymentCommand = "_s-xclick";

// The maker's encrypted payment button, sent as stored. The maker replaces this block by the
// one the payment service issues for the maker's account (a PKCS#7 message in base64).
inline constexpr std::string_view PaymentButton =
    "-----BEGIN PKCS7-----\n"
    "MIIHPwYJKoZIhvcNAQcEoIIHMDCCBywCAQExggEwMIIBLAIBADCBlDCBjjELMAkG\n"
    "-----END PKCS7-----\n";

} // namespace sq::maker
