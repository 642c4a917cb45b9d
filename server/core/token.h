#pragma once
// Signed identity and session tokens: compact HS256 tokens (header.payload.signature, each part
// base64url) signed with the server's key through OpenSSL's HMAC. A token names its player, its
// kind, when it was issued, when it expires and a random id that sign-out can revoke.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct TokenClaims {
    std::string subject;  // device id for identity tokens, player id for sessions
    std::string kind;     // TokenSigner::kIdentity or kSession
    int64_t issuedAt = 0;
    int64_t expiresAt = 0;
    std::string id;  // random; the revocation list is keyed by it
};

enum class TokenCheck { Ok, Malformed, BadSignature, Expired, WrongKind };

class TokenSigner {
public:
    static constexpr const char* kIdentity = "identity";
    static constexpr const char* kSession = "session";
    static constexpr size_t kMinKeyBytes = 32;

    explicit TokenSigner(std::vector<unsigned char> key);

    std::string Sign(const TokenClaims& claims) const;
    // Checks the header, the signature (in constant time), the kind and the expiry; fills
    // `claims` only when the token is good.
    TokenCheck Verify(std::string_view token, std::string_view kind, int64_t now,
                      TokenClaims& claims) const;

private:
    std::string Mac(std::string_view signedPart) const;
    std::vector<unsigned char> key_;
};

std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);
// Cryptographically random bytes as lower-case hex.
std::string RandomHex(size_t bytes);
std::string Sha256Hex(std::string_view bytes);
bool ConstantTimeEqual(std::string_view a, std::string_view b);
// Hex text of at least kMinKeyBytes bytes; nothing when it is shorter or not hex.
std::optional<std::vector<unsigned char>> ParseKey(std::string_view hex);

}  // namespace backend
