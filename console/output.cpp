// Console writer.
