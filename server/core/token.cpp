/*
 * Builds and checks signed tokens, with the encoding, hashing and random helpers they rest on.
 * Sign encodes the fixed header and the JSON claims, then appends the encoded Mac of that text.
 * Verify goes the other way: it splits the token, recomputes the Mac over the received text, and
 * reads the claims only once the signature matches. The key is set in the constructor and only
 * read afterwards. Revocation is not looked at here; Verify just hands back the id.
 */
#include "server/core/token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace backend {
namespace {

// A character's position is its 6-bit value, and both directions rely on that, so the order must
// not change.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The one header this server issues; anything else (another algorithm, "none") is refused.
const std::string kHeader = R"({"alg":"HS256","typ":"JWT"})";

std::string Hex(const unsigned char* bytes, size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first, so the byte 0x3f gives "3f", the order ParseKey reads.
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Writes no '=' padding. The byte 0x4D gives 010011 (19, 'T'), and the two bits left, 01, are
// filled with zeros to 010000 (16, 'Q'): "TQ".
std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        // Old bits fall off the top of the unsigned buffer harmlessly, since only the lowest
        // `bits` bits are still to be written.
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(buffer >> bits) & 63]);
        }
    }
    if (bits > 0) out.push_back(kAlphabet[(buffer << (6 - bits)) & 63]);
    return out;
}

// Accepts just the spelling Base64UrlEncode produces. "TQ" decodes to 0x4D with four zero bits
// over; "TR" leaves 0001 and is refused, as are '=' padding and a lone last character, which
// carries too few bits for a byte. Empty text decodes to an empty string.
std::optional<std::string> Base64UrlDecode(std::string_view text) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 255));
        }
    }
    // Leftover bits must be zero padding of a canonical encoding.
    if (bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// The result has two characters for each byte asked for.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
    return Hex(buffer.data(), buffer.size());
}

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr);
    return Hex(digest.data(), size);
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because CRYPTO_memcmp reads a.size() bytes from both
    // sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::vector<unsigned char>> ParseKey(std::string_view hex) {
    // With a minimum of 32 bytes, the text needs at least 64 digits, and an even count so that
    // every byte has both halves.
    if (hex.size() % 2 != 0 || hex.size() / 2 < TokenSigner::kMinKeyBytes) return std::nullopt;
    std::vector<unsigned char> key;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        key.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return key;
}

TokenSigner::TokenSigner(std::vector<unsigned char> key) : key_(std::move(key)) {
    // Tests the member, since the parameter has already been moved from.
    if (key_.size() < kMinKeyBytes) throw std::invalid_argument("token key is too short");
}

// Returns the raw digest bytes, not hex; Sign encodes them and Verify compares them with the
// decoded signature.
std::string TokenSigner::Mac(std::string_view signedPart) const {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
         reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac.data(),
         &size);
    return std::string(reinterpret_cast<const char*>(mac.data()), size);
}

std::string TokenSigner::Sign(const TokenClaims& claims) const {
    const nlohmann::json payload = {{"sub", claims.subject},
                                    {"typ", claims.kind},
                                    {"iat", claims.issuedAt},
                                    {"exp", claims.expiresAt},
                                    {"jti", claims.id}};
    std::string token = Base64UrlEncode(kHeader) + "." + Base64UrlEncode(payload.dump());
    // The Mac covers the encoded text, including the dot between header and payload, so Verify can
    // check it without rebuilding the JSON.
    return token + "." + Base64UrlEncode(Mac(token));
}

TokenCheck TokenSigner::Verify(std::string_view token, std::string_view kind, int64_t now,
                               TokenClaims& claims) const {
    // Bounds the work before anything is searched or decoded.
    if (token.size() > 4096) return TokenCheck::Malformed;
    const size_t first = token.find('.');
    // Exactly two dots are required; with no first dot, `second` becomes npos too and the next
    // test catches both cases.
    const size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
        return TokenCheck::Malformed;
    }
    const auto header = Base64UrlDecode(token.substr(0, first));
    const auto signature = Base64UrlDecode(token.substr(second + 1));
    if (!header || !signature || *header != kHeader) return TokenCheck::Malformed;
    // Comes before the payload is decoded, so the JSON parser only sees text signed with this key.
    if (!ConstantTimeEqual(*signature, Mac(token.substr(0, second)))) {
        return TokenCheck::BadSignature;
    }
    const auto payload = Base64UrlDecode(token.substr(first + 1, second - first - 1));
    if (!payload) return TokenCheck::Malformed;
    // With exceptions off, a parse failure yields a discarded value, which is not an object.
    const nlohmann::json json = nlohmann::json::parse(*payload, nullptr, false);
    if (!json.is_object()) return TokenCheck::Malformed;
    TokenClaims read;
    try {
        read.subject = json.at("sub").get<std::string>();
        read.kind = json.at("typ").get<std::string>();
        read.issuedAt = json.at("iat").get<int64_t>();
        read.expiresAt = json.at("exp").get<int64_t>();
        read.id = json.at("jti").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return TokenCheck::Malformed;
    }
    // Tested before expiry, so an expired token of the wrong kind reports WrongKind.
    if (read.kind != kind) return TokenCheck::WrongKind;
    // The expiry second itself is already too late: at now = 100, a token with exp 100 is Expired.
    if (now >= read.expiresAt) return TokenCheck::Expired;
    claims = std::move(read);
    return TokenCheck::Ok;
}

}  // namespace backend
