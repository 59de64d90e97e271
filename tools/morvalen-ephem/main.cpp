// Reads Julian dates (UT), one per line, on standard input and writes for each date one CSV line
// per body: jd,body,lon,lat,dist (SUN, MOON, MER, VEN, MAR, JUP, SAT, URA, NEP, PLU), longitude
// and latitude in degrees with 7 decimals, distance in AU (Moon: Earth radii). The jd column
// repeats the date as it was read. Blank lines and lines starting with '#' are skipped; a line
// that is not a number is reported on standard error, skipped, and makes the exit status 1.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "astro/Bodies.h"

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    int status = 0;
    std::string line;
    long lineNo = 0;
    char buf[160];
    while (std::getline(std::cin, line)) {
        ++lineNo;
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#') continue;
        char* end = nullptr;
        errno = 0;
        const double jd = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(jd)) {
            std::cerr << "morvalen-ephem: line " << lineNo << ": not a Julian date: " << text << '\n';
            status = 1;
            continue;
        }
        const astro::Positions pos = astro::computeBodies(jd);
        for (int i = 0; i < astro::kBodyCount; ++i) {
            const astro::Position& p = pos.body[i];
            std::snprintf(buf, sizeof buf, ",%s,%.7f,%.7f,%.9f\n", astro::bodyCode(static_cast<astro::Body>(i)), p.lon,
                          p.lat, p.dist);
            std::cout << text << buf;
        }
    }
    std::cout.flush();
    return status;
}
