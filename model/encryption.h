#pragma once

// The save file cipher: AES-256-CBC with PKCS7 padding under a key and initialisation vector derived from
// the build's pass phrase and salt (PBKDF2-HMAC-SHA1, 1000 iterations), written as Base64 text.

#include <string>
#include <string_view>
#include <vector>

class Encryption {
 public:
  Encryption() = delete;

  // One PBKDF2 byte stream over the pass phrase and salt: key := its first keySize / 8 bytes, iv := the next
  // blockSize / 8 bytes.
  static void GenerateKeyFromPassword(int keySize, std::vector<unsigned char>& key, int blockSize,
                                      std::vector<unsigned char>& iv);

  // The Base64 text (one line, "=" padding) of the cipher text of the text's bytes.
  static std::string EncryptString(std::string_view sourceString);

  // The plain text of Base64 cipher text; white space inside the Base64 is ignored. Throws
  // std::runtime_error when the text is not Base64, holds no whole cipher block or its padding is wrong
  // (also cipher text of another key).
  static std::string DecryptString(std::string_view sourceString);
};
