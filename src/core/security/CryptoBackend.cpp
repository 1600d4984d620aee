/*
 * Runs the CBC ciphers and MD5 through OpenSSL, using algorithms fetched once into a shared
 * Context. Each operation asks Ctx() for its algorithm, creates its own short-lived OpenSSL
 * context and turns OpenSSL failures into exceptions. The shared Context is only read after
 * construction, while the per-call contexts are never shared.
 */
#include "core/security/CryptoBackend.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <string>

#include "core/security/CipherSetupException.h"

namespace KelmPlugin::Security {

namespace {

// Fetched once: fetching is far slower than a short cipher run, and fetched algorithms may be shared
// between threads.
class Context {
 public:
  // Failures are not reported here: whatever could not be fetched stays null and Need throws when
  // it is first asked for. AES therefore still works when the legacy provider is missing.
  Context() {
    lib_ = OSSL_LIB_CTX_new();
    // Must return here, because OpenSSL takes a null library context to mean the process-wide
    // default one.
    if (!lib_) return;
    default_ = OSSL_PROVIDER_load(lib_, "default");
    legacy_ = OSSL_PROVIDER_load(lib_, "legacy");
    aes_[0] = EVP_CIPHER_fetch(lib_, "AES-128-CBC", nullptr);
    aes_[1] = EVP_CIPHER_fetch(lib_, "AES-192-CBC", nullptr);
    aes_[2] = EVP_CIPHER_fetch(lib_, "AES-256-CBC", nullptr);
    des_ = EVP_CIPHER_fetch(lib_, "DES-CBC", nullptr);
    md5_ = EVP_MD_fetch(lib_, "MD5", nullptr);
  }
  // Releases in reverse order of dependency: the fetched algorithms, then the providers they came
  // from, then the library context holding both.
  ~Context() {
    for (EVP_CIPHER* c : aes_) EVP_CIPHER_free(c);
    EVP_CIPHER_free(des_);
    EVP_MD_free(md5_);
    if (legacy_) OSSL_PROVIDER_unload(legacy_);
    if (default_) OSSL_PROVIDER_unload(default_);
    OSSL_LIB_CTX_free(lib_);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  const EVP_CIPHER* Cipher(CryptoBackend::Algorithm a) const {
    switch (a) {
      case CryptoBackend::Algorithm::Aes128Cbc:
        return Need(aes_[0], "AES-128-CBC");
      case CryptoBackend::Algorithm::Aes192Cbc:
        return Need(aes_[1], "AES-192-CBC");
      case CryptoBackend::Algorithm::Aes256Cbc:
        return Need(aes_[2], "AES-256-CBC");
      case CryptoBackend::Algorithm::DesCbc:
        return Need(des_, "DES-CBC (OpenSSL legacy provider)");
    }
    throw CipherSetupException("unknown cipher");
  }
  const EVP_MD* Md5() const { return Need(md5_, "MD5"); }

 private:
  template <class T>
  static T* Need(T* p, const char* name) {
    if (!p) throw CipherSetupException(std::string(name) + " is not available from OpenSSL");
    return p;
  }

  OSSL_LIB_CTX* lib_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
  OSSL_PROVIDER* legacy_ = nullptr;
  EVP_CIPHER* aes_[3] = {nullptr, nullptr, nullptr};
  EVP_CIPHER* des_ = nullptr;
  EVP_MD* md5_ = nullptr;
};

const Context& Ctx() {
  // Built on first use, and C++ guarantees that threads arriving together wait for a single
  // construction.
  static const Context ctx;
  return ctx;
}

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

Bytes CryptoBackend::Transform(Algorithm algorithm, bool encrypt, bool pkcs7,
                               std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> data) {
  const EVP_CIPHER* cipher = Ctx().Cipher(algorithm);
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr))
    throw CipherSetupException("cipher set-up failed");
  // OpenSSL pads by default, so zero-padded AES data must switch it off or it would gain an extra
  // block.
  EVP_CIPHER_CTX_set_padding(ctx.get(), pkcs7 ? 1 : 0);

  const int block = EVP_CIPHER_CTX_get_block_size(ctx.get());
  // Leaves room for the block that PKCS#7 can add: 16 bytes of DES input become 24 bytes of
  // output.
  Bytes out(data.size() + static_cast<size_t>(block));
  int written = 0;
  if (!EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())))
    throw CryptographicException("cipher failed on the data");
  int last = 0;
  // Final writes behind what Update produced. For 5 bytes enciphered by DES with PKCS#7, Update
  // writes 0 and Final 8, so the 13-byte buffer is cut to 8 below.
  if (!EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last)) {
    if (!encrypt && pkcs7) throw CryptographicException("padding is invalid (wrong key or damaged data)");
    throw CryptographicException("input is not a whole number of cipher blocks");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

CryptoBackend::Md5Digest CryptoBackend::Md5(std::span<const std::uint8_t> data) {
  Md5Digest d{};
  unsigned int n = 0;
  if (!EVP_Digest(data.data(), data.size(), d.data(), &n, Ctx().Md5(), nullptr) || n != d.size())
    throw CryptographicException("MD5 failed");
  return d;
}

CryptoBackend::Md5Digest CryptoBackend::Md5(std::istream& in) {
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || !EVP_DigestInit_ex2(ctx.get(), Ctx().Md5(), nullptr))
    throw CipherSetupException("MD5 set-up failed");
  char buf[64 * 1024];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read usually comes up short and sets the fail flag, yet its bytes still count: 100
    // KiB arrive as 65536 and then 36864.
    if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buf, static_cast<size_t>(in.gcount()));
  }
  // Reaching the end also sets failbit, so only badbit is taken as a read error.
  if (in.bad()) throw std::ios_base::failure("read failed");
  Md5Digest d{};
  unsigned int n = 0;
  if (!EVP_DigestFinal_ex(ctx.get(), d.data(), &n) || n != d.size())
    throw CryptographicException("MD5 failed");
  return d;
}

}  // namespace KelmPlugin::Security
