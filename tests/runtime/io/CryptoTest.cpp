/*
 * Checks the runtime's digests, keyed hash, random sources and RSA key against fixed answers and
 * against the openssl command, which must be on the path. The RSA fixture has openssl make a key,
 * reads the key's numbers out of its text dump, and then trades blocks with it through files in
 * the test's folder. Each direction is crossed: what our key encrypts openssl decrypts, and the
 * reverse, so an error shared by our two halves cannot cancel itself out.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "runtime/io/Files.h"

namespace {

namespace fs = std::filesystem;

TEST(CryptoTest, DigestsMatchPublishedVectors) {
    struct Case {
        std::string in, md5, sha1, sha256;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::md5Hex(c.in), c.md5);
        EXPECT_EQ(rt::sha1Hex(c.in), c.sha1);
        EXPECT_EQ(rt::sha256Hex(c.in), c.sha256);
    }
    EXPECT_EQ(rt::md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(rt::md5Hex("สวัสดี"), "93e2ea9d56d97ea1ef50beb5c0939014");  // UTF-8 bytes
}

TEST(CryptoTest, HmacSha256MatchesRfc4231) {
    EXPECT_EQ(rt::hmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(rt::hmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoTest, SeededRandomRepeatsAndStaysInRange) {
    // The same seed must repeat the sequence and a neighbouring seed must not. The draws are
    // compared as whole sequences of eight.
    rt::SeededRandom a(42), b(42), c(43);
    std::vector<uint64_t> sa, sb, sc;
    for (int i = 0; i < 8; ++i)
        sa.push_back(a.next()), sb.push_back(b.next()), sc.push_back(c.next());
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    std::set<int64_t> seen;
    // Both ends of the range are included, so -2 to 2 has five values. With 2000 draws, an even
    // generator missing one of them is practically impossible. The doubles drawn in between share
    // the generator's state and must stay below 1.0.
    for (int i = 0; i < 2000; ++i) {
        int64_t v = a.nextInRange(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
        double d = a.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 5u);
    // A range whose ends are reversed gives its first argument.
    EXPECT_EQ(a.nextInRange(7, 3), 7);
    rt::SecureRandom s;
    EXPECT_NE(s.next(), s.next());
    EXPECT_EQ(rt::secureRandomBytes(33).size(), 33u);
}

// A 1024-bit key with public exponent 17, made by the openssl command, and its hex parts.
struct RsaTest : ::testing::Test {
    // gtest builds a new fixture for each test, so every RSA test works in its own folder with its
    // own key.
    iotest::TestFolder dirs;
    fs::path dir;
    rt::RsaKeyParts parts;

    void SetUp() override {
        dir = dirs.base;
        ASSERT_TRUE(iotest::run(dir,
                                "openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 "
                                "-pkeyopt rsa_keygen_pubexp:17 -out key.pem && "
                                "openssl pkey -in key.pem -pubout -out pub.pem && "
                                "openssl pkey -in key.pem -text -noout -out key.txt"));
        auto text = rt::Files::readText(dir / "key.txt");
        ASSERT_TRUE(text);
        parts.n = section(*text, "modulus");
        // Hex for 17, the exponent asked of openssl above; the check on the dump's publicExponent
        // line below keeps the two in step.
        parts.e = "11";
        parts.d = section(*text, "privateExponent");
        parts.p = section(*text, "prime1");
        parts.q = section(*text, "prime2");
        parts.dmp1 = section(*text, "exponent1");
        parts.dmq1 = section(*text, "exponent2");
        parts.iqmp = section(*text, "coefficient");
        ASSERT_NE(text->find("publicExponent: 17 (0x11)"), std::string::npos);
        // A heading that is not found yields an empty string rather than an error, so the first
        // and last sections of the dump are checked here.
        ASSERT_FALSE(parts.n.empty());
        ASSERT_FALSE(parts.iqmp.empty());
    }

    // The hex digits of "name:" followed by indented "aa:bb:..." lines.
    static std::string section(const std::string& text, const std::string& name) {
        std::istringstream in(text);
        std::string line, hex;
        bool inside = false;
        while (std::getline(in, line)) {
            if (line == name + ":") {
                inside = true;
                continue;
            }
            if (inside) {
                // The next heading is not indented and ends the section. Without this stop,
                // letters of that heading such as "e" would be taken for hex digits.
                if (line.empty() || line[0] != ' ') break;
                // Colons and spaces are dropped. openssl puts a 00 byte before a number whose top
                // bit is set, so the 128-byte modulus comes out as 258 digits.
                for (char ch : line)
                    if (std::isxdigit(static_cast<unsigned char>(ch))) hex.push_back(ch);
            }
        }
        return hex;
    }

    // These helpers use EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value. After a failure they give back whatever could be read, or an empty vector.
    std::vector<uint8_t> opensslDecrypt(std::span<const uint8_t> block) {
        EXPECT_TRUE(rt::Files::writeBytes(dir / "c.bin", block));
        EXPECT_TRUE(iotest::run(dir,
                                "openssl pkeyutl -decrypt -inkey key.pem -in c.bin -out p.bin "
                                "-pkeyopt rsa_padding_mode:pkcs1"));
        return rt::Files::readBytes(dir / "p.bin").value_or(std::vector<uint8_t>{});
    }

    std::vector<uint8_t> opensslEncrypt(std::span<const uint8_t> plain, const char* padding) {
        EXPECT_TRUE(rt::Files::writeBytes(dir / "m.bin", plain));
        EXPECT_TRUE(
            iotest::run(dir, std::string("openssl pkeyutl -encrypt -pubin -inkey pub.pem "
                                         "-in m.bin -out c.bin -pkeyopt rsa_padding_mode:") +
                                 padding));
        return rt::Files::readBytes(dir / "c.bin").value_or(std::vector<uint8_t>{});
    }
};

TEST_F(RsaTest, OurBlocksDecryptWithTheOpensslCommand) {
    // Only the modulus and public exponent are filled in, which makes this a key that can encrypt
    // but not decrypt.
    rt::RsaKeyParts pub{parts.n, parts.e, {}, {}, {}, {}, {}, {}};
    std::string error;
    auto key = rt::RsaKey::fromParts(pub, &error);
    ASSERT_TRUE(key) << error;
    ASSERT_EQ(key->modulusBytes(), 128u);
    EXPECT_FALSE(key->hasPrivate());

    // 200 bytes: one block of k - 11 = 117 bytes and one of 83.
    std::string message;
    // The alphabet repeats every 26 letters and 117 is not a multiple of it: the second block
    // starts at 'n', so swapped blocks would show.
    for (int i = 0; i < 200; ++i) message.push_back(static_cast<char>('a' + i % 26));
    auto hex = key->encryptToHex(message);
    ASSERT_TRUE(hex);
    auto cipher = rt::fromHex(*hex).value();
    ASSERT_EQ(cipher.size(), 256u);
    auto first = opensslDecrypt({cipher.data(), 128});
    auto second = opensslDecrypt({cipher.data() + 128, 128});
    EXPECT_EQ(std::string(first.begin(), first.end()), message.substr(0, 117));
    EXPECT_EQ(std::string(second.begin(), second.end()), message.substr(117));
    EXPECT_FALSE(key->decrypt(cipher));  // no private part
}

TEST_F(RsaTest, OpensslBlocksDecryptWithOurKeyWithOrWithoutCrtParts) {
    const std::string message = "ทดสอบ secret 123";
    auto cipher =
        opensslEncrypt({reinterpret_cast<const uint8_t*>(message.data()), message.size()}, "pkcs1");
    ASSERT_EQ(cipher.size(), 128u);
    // With the primes and their exponents left out, the key has to decrypt from d alone and reach
    // the same text.
    rt::RsaKeyParts noCrt{parts.n, parts.e, parts.d, {}, {}, {}, {}, {}};
    for (const auto& p : {parts, noCrt}) {
        std::string error;
        auto key = rt::RsaKey::fromParts(p, &error);
        ASSERT_TRUE(key) << error;
        EXPECT_EQ(key->decryptHex(rt::toHex(cipher)), message);
    }
    auto pem = rt::RsaKey::fromPem(rt::Files::readText(dir / "key.pem").value());
    ASSERT_TRUE(pem);
    EXPECT_EQ(pem->decryptHex(rt::toHex(cipher)), message);
}

TEST_F(RsaTest, BadPaddingFailsOnEveryVersion) {
    auto key = rt::RsaKey::fromParts(parts).value();
    const size_t k = 128;
    // The filler is nonzero, so the only zero past the first two bytes is the one placed at
    // zeroAt; a zeroAt of 0 places none.
    auto block = [&](uint8_t b0, uint8_t b1, size_t zeroAt) {
        std::vector<uint8_t> em(k, 0x5a);
        em[0] = b0;
        em[1] = b1;
        if (zeroAt) em[zeroAt] = 0;
        return em;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> em;
        bool ok;
    };
    // A separator at 10 leaves bytes 2 to 9 as padding, exactly the eight required, and bytes 11
    // to 127 as the 117-byte message. At 9 the padding is seven bytes. The wrong leading byte is
    // as small as 0x01 because the block, read as a number, must stay below the modulus.
    const Case cases[] = {
        {"valid type 2", block(0, 2, 10), true},
        {"type 1 (signature padding)", block(0, 1, 10), false},
        {"no separator", block(0, 2, 0), false},
        {"padding string under 8 bytes", block(0, 2, 9), false},
        {"wrong leading byte", block(0x01, 2, 10), false},
    };
    for (const auto& c : cases) {
        // Without padding openssl encrypts the block as it stands, which lets the malformed ones
        // reach our decryption.
        auto cipher = opensslEncrypt(c.em, "none");
        ASSERT_EQ(cipher.size(), k) << c.what;
        auto plain = key.decrypt(cipher);
        EXPECT_EQ(plain.has_value(), c.ok) << c.what;
        if (c.ok && plain) {
            EXPECT_EQ(plain->size(), k - 11) << c.what;
        }
    }
    EXPECT_FALSE(key.decrypt(std::vector<uint8_t>(100, 1)));  // not whole blocks
}

TEST(CryptoTest, KeyPartsThatAreNotHexAreRefused) {
    std::string error;
    EXPECT_FALSE(rt::RsaKey::fromParts({"zz", "11", {}, {}, {}, {}, {}, {}}, &error));
    EXPECT_NE(error.find("not hex"), std::string::npos);
    EXPECT_FALSE(rt::RsaKey::fromParts({"", "11", {}, {}, {}, {}, {}, {}}));
    EXPECT_FALSE(rt::RsaKey::fromPem("not a key"));
}

}  // namespace
