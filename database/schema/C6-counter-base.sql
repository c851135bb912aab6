-- The number a counter stood at before the transaction that last moved it (PostgreSQL: the server
-- keeps it, insa_counter_guard, whatever a statement gives): the serials that transaction drew are
-- those above it and up to LAST_NO (insa_number_drawn).
ALTER TABLE ZX950MS ADD COLUMN TXN_BASE_NO NUMERIC(15);
