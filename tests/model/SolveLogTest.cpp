#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "model/SolveLog.h"

using namespace murvo;

// Lines from a shared text and lines of the log's own, mixed as a loaded log
// that then records: every line reads back as it went in, copies are equal
// and independent, and cutting the log drops the right lines.
TEST(ModelSolveLog, SharedAndOwnLinesReadBackInOrder) {
    const std::string file = "1.00 : R\n2.00 : U\n";
    std::shared_ptr<const char[]> text(new char[file.size()]);
    std::copy(file.begin(), file.end(), const_cast<char*>(text.get()));
    SolveLog log;
    log.ShareText(text, file.size());
    log.push_back_shared(std::string_view(text.get(), 8));
    log.push_back_shared(std::string_view(text.get() + 9, 8));
    log.push_back("3.00 : F");
    log.push_back_shared("4.00 : not in the text");  // copied
    EXPECT_EQ(log, (std::vector<std::string>{"1.00 : R", "2.00 : U", "3.00 : F",
                                             "4.00 : not in the text"}));
    EXPECT_EQ(log.back(), "4.00 : not in the text");
    EXPECT_EQ(log.end() - log.begin(), 4);
    EXPECT_EQ(*(log.end() - 2), "3.00 : F");
    EXPECT_THROW(log.at(4), std::out_of_range);

    SolveLog copy = log;
    copy.push_back("5.00 : B");
    EXPECT_EQ(log.size(), 4u);
    EXPECT_NE(copy, log);

    log.resize(1);
    log.push_back("6.00 : L");
    EXPECT_EQ(log, (std::vector<std::string>{"1.00 : R", "6.00 : L"}));
    EXPECT_EQ(copy[3], "4.00 : not in the text");
    log.clear();
    EXPECT_TRUE(log.empty());
}
