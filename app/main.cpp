/*
 * Hands the command line to Main and returns its exit code.
 */
#include "app/Startup.h"

int main(int argc, char** argv)
{
    return Main(argc, argv);
}
