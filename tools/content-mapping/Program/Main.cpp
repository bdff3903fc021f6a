/*
 * A command-line front for ContentMapping: the arguments go straight into its fields, and the
 * finished table goes to standard output. The table is printed only after reading and the check
 * for repeated ids have both succeeded, so a failure leaves no half-written table, just a message
 * on standard error and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/content-mapping/Mapping/ContentMapping.h"

int main(int argc, char** argv) {
  tandemere::content_mapping::ContentMapping mapping;
  CLI::App app("Prints the table that links catalogue items, skins and older avatar models: IDMappingTable.json.");
  app.add_option("content-builder", mapping.AbsolutePathContentBuilder, "The folder with the items' metadata files")
      ->required();
  app.add_option("result", mapping.AbsolutePathResultJSON, "The catalogue's result file")->required();
  app.add_option("--file-name", mapping.FileName, "What the metadata files are called")->capture_default_str();
  // Returns from main by itself for --help and for bad arguments. Until it has run, the fields of
  // mapping hold only their defaults.
  CLI11_PARSE(app, argc, argv);

  try {
    mapping.PopulateFromJSON();
    // The client would refuse a table with a repeated id, so find out now.
    mapping.PopulateDictionaries();
    std::cout << mapping.GenerateNewFormatJSON() << '\n';
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
