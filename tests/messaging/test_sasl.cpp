/*
 * Tests the SASL helpers against fixed exchanges: ScramSha1 takes user, password and client nonce,
 * clientFirst gives the opening message, clientFinal turns the server's first message into the
 * proof, and serverFinalValid checks the server's signature against what clientFinal computed.
 */
#include "sasl.h"

// The exchange of RFC 5802, section 5.
TEST(ScramSha1, KnownExchange)
{
    ScramSha1 scram(u"user"_qs, u"pencil"_qs, "fyko+d2lbbFgONRv9qkxdawL");
    EXPECT_EQ(scram.clientFirst(), "n,,n=user,r=fyko+d2lbbFgONRv9qkxdawL");
    // Before clientFinal there is no expected signature, so even the right one is rejected.
    EXPECT_FALSE(scram.serverFinalValid("v=rmF9pqV8S7suAoZWja4dJRkFsKQ="));
    EXPECT_EQ(scram.clientFinal("r=fyko+d2lbbFgONRv9qkxdawL3rfcNHYJY1ZVvWVs7j,s=QSXCR+Q6sek8bf92,i=4096"),
              "c=biws,r=fyko+d2lbbFgONRv9qkxdawL3rfcNHYJY1ZVvWVs7j,p=v0X8v3Bz2T0CJGbJQyF0X+HI4Ts=");
    EXPECT_TRUE(scram.serverFinalValid("v=rmF9pqV8S7suAoZWja4dJRkFsKQ="));
    EXPECT_FALSE(scram.serverFinalValid("v=AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
}

TEST(ScramSha1, RefusesAWeakenedServerMessage)
{
    // clientFinal must give an empty result for a nonce that does not extend ours, one that adds
    // nothing to it, a round count of 1 and a missing salt.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"a nonce that is not ours", "r=other3rfcNHYJY1ZVvWVs7j,s=QSXCR+Q6sek8bf92,i=4096"},
        {"our nonce alone", "r=fyko+d2lbbFgONRv9qkxdawL,s=QSXCR+Q6sek8bf92,i=4096"},
        {"too few rounds", "r=fyko+d2lbbFgONRv9qkxdawLx,s=QSXCR+Q6sek8bf92,i=1"},
        {"no salt", "r=fyko+d2lbbFgONRv9qkxdawLx,i=4096"},
    };
    for (const auto &[what, serverFirst] : cases) {
        ScramSha1 scram(u"user"_qs, u"pencil"_qs, "fyko+d2lbbFgONRv9qkxdawL");
        EXPECT_TRUE(scram.clientFinal(serverFirst).isEmpty()) << what;
    }
}

TEST(ScramSha1, EscapesTheUserName)
{
    // = becomes =3D and , becomes =2C, since both would otherwise split the message's fields.
    EXPECT_EQ(ScramSha1(u"a=b,c"_qs, u"p"_qs, "n").clientFirst(), "n,,n=a=3Db=2Cc,r=n");
}

// The exchange of RFC 2195.
TEST(CramMd5, KnownExchange)
{
    EXPECT_EQ(cramMd5Response(u"tim"_qs, u"tanstaaftanstaaf"_qs,
                              "<1896.697170952@postoffice.reston.mci.net>"),
              "tim b913a602c7eda7a495b4e6e7334d3890");
}
