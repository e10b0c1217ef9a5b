// Calls the plain checks as a C program does.

#include <stdio.h>
#include <string.h>

#include <zelk/pruefungen.h>

// Shared by the three groups below; main turns it into the exit status.
static int failures = 0;

static void expect(int holds, char const* condition, int line) {
    if (holds) return;
    fprintf(stderr, "%s:%d: expected %s\n", __FILE__, line, condition);
    ++failures;
}

// A macro, so that the condition's own text and the line of the call reach expect. A failure is
// counted and the run goes on, so one run reports every failure.
#define EXPECT(condition) expect(condition, #condition, __LINE__)

static void steuernummer(void) {
    char ziffer[ZELK_STEUERNUMMER_TEXT_GROESSE];
    char info[ZELK_STEUERNUMMER_TEXT_GROESSE];
    EXPECT(Pruefe_Steuernummer("2801012345678", ziffer, info) == ZELK_OK);
    EXPECT(strcmp(ziffer, "8") == 0);
    // The last digit is 9 where the check digit is 8. The NULL for the first output does not
    // change the result, while a NULL number below does.
    EXPECT(Pruefe_Steuernummer("2801012345679", NULL, info) == ZELK_STEUERNUMMER_FALSCH);
    EXPECT(Pruefe_Steuernummer(NULL, ziffer, NULL) == ZELK_ARGUMENT_NULL);
}

static void bufaNummer(void) {
    EXPECT(Pruefe_BUFA_Nr("2801") == ZELK_BUFA_BEKANNT);
    EXPECT(Pruefe_BUFA_Nr("9299xxxxxxxxx") == ZELK_BUFA_BEKANNT);
    EXPECT(Pruefe_BUFA_Nr_V2("2801", 60) == ZELK_BUFA_BEKANNT);
    EXPECT(Pruefe_BUFA_Nr("2800") == ZELK_BUFA_UNBEKANNT);
    EXPECT(Pruefe_BUFA_Nr("28x1") == ZELK_BUFA_UNBEKANNT);
    EXPECT(Pruefe_BUFA_Nr("28010") == ZELK_BUFA_UNBRAUCHBAR);
    EXPECT(Pruefe_BUFA_Nr(NULL) == ZELK_BUFA_UNBRAUCHBAR);
}

static void steuerId(void) {
    char text[ZELK_STEUERID_TEXT_GROESSE];
    EXPECT(Pruefe_SteuerId("42345678907", text) == ZELK_STEUERID_GUELTIG);
    EXPECT(strcmp(text, "7") == 0);
    EXPECT(Pruefe_SteuerId(NULL, text) == ZELK_STEUERID_LAENGE_FALSCH);
    EXPECT(Pruefe_SteuerId_TestMerker("02345678901", "700000004", NULL) == ZELK_STEUERID_GUELTIG);
    EXPECT(Pruefe_SteuerId_TestMerker("02345678901", NULL, NULL) ==
           ZELK_STEUERID_ERSTE_ZIFFER_FALSCH);
}

int main(void) {
    steuernummer();
    bufaNummer();
    steuerId();
    // Not the count itself: an exit status keeps eight bits on POSIX systems, so 256 failures
    // would look like 0.
    return failures != 0;
}
