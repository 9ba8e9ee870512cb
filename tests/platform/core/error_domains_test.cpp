/*
 * Checks that errors from many libraries print as Error Domain=<domain> Code=<n> "<text>", and
 * that matching an error compares its domain together with its code.
 */
#include "platform/adsdk/AdError.h"
#include "platform/core/FileError.h"
#include "platform/mail/MailAccount.h"
#include "platform/mail/SmtpMailTransport.h"
#include "platform/speech/EspeakEngine.h"
#include "platform/store/StoreError.h"
#include "platform/system/ReachabilitySource.h"
#include "platform/vision/OcrEngine.h"

#include <gtest/gtest.h>

// Each library's failures print with the domain and number console lines have always shown.
TEST(ErrorDomains, EachLibrarysFailuresPrintTheirDomainAndNumber) {
    // Each case pairs a built error with the exact text fullDescription() must give. One case
    // builds StoreError from the bare number 19, and that number still prints under the same
    // domain as the named store codes.
    const struct {
        Error error;
        const char* printed;
    } cases[] = {
        {Error(FileError::ReadNoSuchFile, "f"), R"(Error Domain=NSCocoaErrorDomain Code=260 "f")"},
        {Error(StoreError::Unusable, "s"), R"(Error Domain=NSCocoaErrorDomain Code=134060 "s")"},
        {Error(StoreError(19), "sqlite"), R"(Error Domain=NSCocoaErrorDomain Code=19 "sqlite")"},
        {Error(RecognitionError::ModelUnavailable, "m"),
         R"(Error Domain=GlyphoraTextRecognitionErrorDomain Code=2 "m")"},
        {Error(SpeechError::SynthesisFailed, "e"), R"(Error Domain=EspeakEngine Code=3 "e")"},
        {adError(AdError::NoFill), R"(Error Domain=com.glyphora.ads Code=1 "Request Error: No ad to show.")"},
        {Error(MailAccountError::NoPassword, "p"), R"(Error Domain=MailAccount Code=5 "p")"},
        {Error(MailTransportError::NotSent, "t"), R"(Error Domain=SmtpMailTransport Code=3 "t")"},
        {Error(ReachabilityError::NoRoutingTable, "r"), R"(Error Domain=Reachability Code=2 "r")"},
    };
    // The whole printed string is compared, so any change to the spacing, quoting or domain name
    // fails the test.
    for (const auto& c : cases)
        EXPECT_EQ(c.error.fullDescription(), c.printed);
}

TEST(ErrorDomains, AFailureIsKnownByItsDomainAndItsCodeTogether) {
    const Error notConfigured(MailAccountError::NotConfigured,
                              QStringLiteral("No mail account is configured."));
    // is() takes a code of a given enum type, so the domain comes from that type and is not passed
    // separately.
    EXPECT_TRUE(notConfigured.is(MailAccountError::NotConfigured));
    EXPECT_FALSE(notConfigured.is(MailAccountError::InvalidSetting));
    // The two enum values share a number here, so this only passes if is() also compares the
    // domain.
    EXPECT_FALSE(notConfigured.is(MailTransportError::InvalidMessage)) << "same number, another domain";
}
