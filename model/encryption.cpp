/*
 * Encrypts text to Base64 and back with OpenSSL. Both directions get their context from NewCipher,
 * which takes the key and initialisation vector from TheSaveKey; the first use derives them
 * through GenerateKeyFromPassword and later calls share the result. Decryption undoes the steps in
 * reverse, Base64 first and cipher second. The pass phrase, salt and iteration count all shape the
 * key, so changing one makes text written earlier undecryptable.
 */
#include "model/encryption.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "save_cipher_config.h"

namespace {

// Both sizes are in bits: divided by 8 they give the 32-byte key and 16-byte block that
// AES-256-CBC works with.
constexpr int kKeySize = 256;
constexpr int kBlockSize = 128;
constexpr int kIterations = 1000;

// Lets the unique_ptr release the context also when a cipher step throws.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

bool IsBase64Space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::vector<unsigned char> DecodeBase64(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsBase64Space(c)) compact += c;
  }
  size_t padding = 0;
  // Counts at most two trailing "=" signs. The letter check below leaves out just these, so an "="
  // anywhere else is refused.
  while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
    ++padding;
  if (compact.size() % 4 != 0) throw std::runtime_error("the save text is not Base64 (length)");
  for (size_t i = 0; i + padding < compact.size(); ++i) {
    if (!IsBase64Letter(compact[i])) throw std::runtime_error("the save text is not Base64");
  }
  std::vector<unsigned char> bytes(compact.size() / 4 * 3);
  if (compact.empty()) return bytes;
  // Four letters carry three bytes. "QUI=" decodes to 3 bytes, the last a zero for the padding;
  // taking off the padding count of 1 leaves the 2 bytes "AB".
  int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                static_cast<int>(compact.size()));
  if (decoded < 0) throw std::runtime_error("the save text is not Base64");
  // EVP_DecodeBlock counts the zero bytes that stand for the "=" padding.
  bytes.resize(static_cast<size_t>(decoded) - padding);
  return bytes;
}

std::string EncodeBase64(const unsigned char* bytes, size_t size) {
  // Each started group of three bytes takes four letters: 5 bytes give 4 * (7 / 3) = 8.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string text(4 * ((size + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
  text.resize(static_cast<size_t>(written));
  return text;
}

// The save file's key and initialisation vector. Both come from constant build settings, so they are
// derived on first use and kept for the rest of the process.
struct SaveKey {
  std::vector<unsigned char> key;
  std::vector<unsigned char> iv;
};

const SaveKey& TheSaveKey() {
  // A local static is initialised once even when several threads arrive together. If the
  // derivation throws, nothing is kept and the next call tries again.
  static const SaveKey derived = [] {
    SaveKey k;
    Encryption::GenerateKeyFromPassword(kKeySize, k.key, kBlockSize, k.iv);
    return k;
  }();
  return derived;
}

// A cipher context set up for the save file's key and initialisation vector.
CipherContext NewCipher(bool encrypt) {
  const SaveKey& k = TheSaveKey();
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data(),
                                    encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("the save cipher could not be set up");
  }
  return context;
}

}  // namespace

void Encryption::GenerateKeyFromPassword(int keySize, std::vector<unsigned char>& key, int blockSize,
                                         std::vector<unsigned char>& iv) {
  static constexpr char kPassphrase[] = BLOOMHOLLOW_SAVE_PASSPHRASE;
  static constexpr char kSalt[] = BLOOMHOLLOW_SAVE_SALT;
  const size_t keyBytes = static_cast<size_t>(keySize / 8);
  const size_t ivBytes = static_cast<size_t>(blockSize / 8);
  // For 256 and 128 bits the stream is 48 bytes: 0 to 31 become the key, 32 to 47 the
  // initialisation vector.
  std::vector<unsigned char> stream(keyBytes + ivBytes);
  // The "- 1" leaves the literals' terminating zero out of the derivation; counting it would give
  // another key.
  if (PKCS5_PBKDF2_HMAC(kPassphrase, static_cast<int>(sizeof kPassphrase - 1),
                        reinterpret_cast<const unsigned char*>(kSalt), static_cast<int>(sizeof kSalt - 1),
                        kIterations, EVP_sha1(), static_cast<int>(stream.size()), stream.data()) != 1) {
    throw std::runtime_error("the save key could not be derived");
  }
  key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
  iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
}

std::string Encryption::EncryptString(std::string_view sourceString) {
  CipherContext context = NewCipher(true);
  // PKCS7 padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of text become 32 in
  // a buffer of 36.
  std::vector<unsigned char> cipher(sourceString.size() + kBlockSize / 8);
  int written = 0;
  int last = 0;
  // The update writes the whole blocks and the final call the padded rest, which must follow
  // directly behind them.
  if (EVP_EncryptUpdate(context.get(), cipher.data(), &written,
                        reinterpret_cast<const unsigned char*>(sourceString.data()),
                        static_cast<int>(sourceString.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &last) != 1) {
    throw std::runtime_error("the save text could not be encrypted");
  }
  return EncodeBase64(cipher.data(), static_cast<size_t>(written + last));
}

std::string Encryption::DecryptString(std::string_view sourceString) {
  std::vector<unsigned char> cipher = DecodeBase64(sourceString);
  // Even an empty text encrypts to one full block of padding, so EncryptString does not produce an
  // empty result.
  if (cipher.empty()) throw std::runtime_error("the save text holds no cipher block");
  CipherContext context = NewCipher(false);
  std::string plain(cipher.size() + kBlockSize / 8, '\0');
  int written = 0;
  int last = 0;
  // The update holds back the last block until the final call has checked and removed its padding:
  // 32 cipher bytes of a 20-byte text come out as 16, then 4.
  if (EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                        cipher.data(), static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last) !=
          1) {
    throw std::runtime_error("the save text could not be decrypted (wrong length, padding or key)");
  }
  plain.resize(static_cast<size_t>(written + last));
  return plain;
}
