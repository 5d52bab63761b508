def build(out, read_table, sheet):
    pass
