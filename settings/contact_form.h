#pragma once

#include <string>
#include <string_view>

// The contact form's address, filled from the device's description.
namespace contact_form {

// Percent-encodes every byte but the unreserved letters, digits and "-._~", so that a value can never
// change an address beyond itself.
std::string Encode(std::string_view value);

// The operating system as the form wants it: every "iOS " removed.
std::string OsText(std::string os);

// Replaces each "{n}" of the template (n = 0 to 3) by the encoded value n.
std::string Fill(std::string_view address, const std::string (&values)[4]);

}  // namespace contact_form
