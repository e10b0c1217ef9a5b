/* A C program that checks identifiers, built with nothing but the flags of pkg-config. */

#include <stdio.h>

#include <zelk/pruefungen.h>

int main(void) {
    char pruefziffer[ZELK_STEUERNUMMER_TEXT_GROESSE];
    char info[ZELK_STEUERNUMMER_TEXT_GROESSE];
    char text[ZELK_STEUERID_TEXT_GROESSE];
    printf("%d\n", Pruefe_Steuernummer("9198081508152", pruefziffer, info));
    printf("%d\n", Pruefe_Steuernummer("9198081508153", pruefziffer, info) == ZELK_OK);
    printf("%d %s\n", Pruefe_SteuerId("42345678907", text), text);
    return 0;
}
