#include <ostream>

#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZelkException.h>
#include <zelk/util/ZelkSafeInt.h>

using zelk::exception::ZelkException;

void ZelkSafeInt::throwOverflow() {
    throw ZelkException("Überlauf: Die Zahl passt nicht in 64 Bit."_latin9);
}

void ZelkSafeInt::throwZeroDivisor() {
    throw ZelkException("Division durch 0.");
}

std::ostream& operator<<(std::ostream& stream, ZelkSafeInt number) {
    return stream << zelk::zelkutil::int642String(number.value());
}
