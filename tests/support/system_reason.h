#pragma once

#include <ostream>
#include <string>
#include <vector>

// The system's own words for a failure, as the tests expect them from
// platform::LastFailureText: each system names a failure its own way.
namespace sortie::fixture {

// Windows error codes as winerror.h numbers them, so that a table of cases
// names them on every system.
enum class WinError : unsigned long {
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    FileExists = 80,
    InvalidName = 123,
    FileNameTooLong = 206,
};

// A failure as a test expects it: an errno value on POSIX systems, one of a
// few codes on Windows, where wine and Windows itself may choose differently.
struct ExpectedFailure {
    int posix;
    std::vector<WinError> windows;
};

// What this system says for the failure: one text here, one for each code on
// Windows. Read without the program's code: strerror's text here, the C++
// library's reading of the system's message table on Windows.
std::vector<std::string> ReasonsFor(const ExpectedFailure& failure);

// What this system says for success, which no failure may report.
std::string SuccessText();

// Whether message is what this system says for the failure; for
// EXPECT_PRED2(IsReasonFor, message, failure).
bool IsReasonFor(const std::string& message, const ExpectedFailure& failure);

// The texts that ReasonsFor gives, for a failed expectation's message.
std::ostream& operator<<(std::ostream& os, const ExpectedFailure& failure);

}  // namespace sortie::fixture
