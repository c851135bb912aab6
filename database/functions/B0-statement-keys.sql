-- Foreign keys checked once per statement (PostgreSQL). A declared foreign key checks every
-- inserted row with a query of its own; for the pay lines, which the pay run writes half a million
-- at a time, those checks cost two thirds of the writes. A statement key gives the same guarantee
-- with one set-based check at the end of each statement that writes the child or removes or
-- changes a parent:
--   - an insert or update of child rows locks the parents of the distinct keys it wrote (FOR KEY
--     SHARE, as a declared key does) and refuses when one is missing; an update looks only at the
--     keys its new rows hold and its old rows did not (as a declared key checks a row only when its
--     key changed), so an update that leaves the keys alone checks nothing;
--   - a delete or update of parent rows refuses when a key it took away is still referenced (for
--     an update, a key its old rows held and its new rows do not);
--   - TRUNCATE of the parent is refused while the child has rows (truncate the child first).
-- The refusals carry the SQLSTATE and the message of a declared key (foreign_key_violation,
-- "insert or update on table ..." / "update or delete on table ..."), so callers cannot tell
-- them apart. Keys whose columns hold a NULL are not checked (MATCH SIMPLE). Like a declared key
-- the check runs as the tables' owner (it sees rows hidden from the writer by row security).
-- The locks make it exact under READ COMMITTED, the isolation every connection of the program
-- runs at. SQLite keeps the declared keys.

-- Makes the statement key key_name from child(child_cols) to parent(parent_cols) (column lists
-- separated by commas, in the same order): a check function for each side and their triggers.
-- The child's insert trigger carries the key's definition as its arguments (insa_statement_keys).
CREATE OR REPLACE FUNCTION insa_statement_key(key_name text, child text, child_cols text, parent text,
                                              parent_cols text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $maker$
DECLARE
  k text := lower(key_name);
  c text := lower(child);
  p text := lower(parent);
  cc text[] := string_to_array(lower(replace(child_cols, ' ', '')), ',');
  pc text[] := string_to_array(lower(replace(parent_cols, ' ', '')), ',');
  child_list text;     -- a, b, c
  not_null text;       -- a IS NOT NULL AND ...
  parent_row text;     -- p.x, p.y, p.z
  parent_of_key text;  -- p.x = k.a AND ...
  child_of_old text;   -- c.a = o.x AND ...
  parent_of_old text;  -- p.x = o.x AND ...
  key_text text;       -- k.a, k.b, k.c as one text
  old_text text;       -- o.x, o.y, o.z as one text
  parent_list text;
  kind text;           -- which statement a check function is made for
  written text;        -- the keys a child statement wrote
  taken text;          -- the keys a parent statement took away
BEGIN
  IF cardinality(cc) IS NULL OR cardinality(cc) <> cardinality(pc) THEN
    RAISE EXCEPTION 'statement key %: % child and % parent columns', key_name, cardinality(cc), cardinality(pc);
  END IF;
  SELECT string_agg(format('%I', a), ', ' ORDER BY i),
         string_agg(format('%I IS NOT NULL', a), ' AND ' ORDER BY i),
         string_agg(format('p.%I', b), ', ' ORDER BY i),
         string_agg(format('p.%I = k.%I', b, a), ' AND ' ORDER BY i),
         string_agg(format('c.%I = o.%I', a, b), ' AND ' ORDER BY i),
         string_agg(format('p.%I = o.%I', b, b), ' AND ' ORDER BY i),
         'concat_ws('', '', ' || string_agg(format('k.%I', a), ', ' ORDER BY i) || ')',
         'concat_ws('', '', ' || string_agg(format('o.%I', b), ', ' ORDER BY i) || ')',
         string_agg(format('%I', b), ', ' ORDER BY i)
    INTO child_list, not_null, parent_row, parent_of_key, child_of_old, parent_of_old, key_text, old_text,
         parent_list
    FROM unnest(cc, pc) WITH ORDINALITY AS u(a, b, i);

  -- The child side: every distinct key written has its parent, locked until the end of the
  -- transaction so that no other transaction removes it meanwhile. After an update the keys
  -- written are those of the new rows that the old rows did not hold.
  FOREACH kind IN ARRAY ARRAY['insert', 'update'] LOOP
    written := CASE kind WHEN 'insert' THEN format('SELECT DISTINCT %1$s FROM insa_new WHERE %2$s', child_list, not_null)
               ELSE format('SELECT %1$s FROM insa_new WHERE %2$s EXCEPT SELECT %1$s FROM insa_old', child_list, not_null)
               END;
    EXECUTE format($f$
CREATE OR REPLACE FUNCTION %1$I() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $b$
DECLARE
  keys bigint;
  parents bigint;
  missing text;
BEGIN
  WITH k AS (%2$s),
       l AS (SELECT 1 FROM %3$I p WHERE (%4$s) IN (SELECT %8$s FROM k) FOR KEY SHARE OF p)
  SELECT (SELECT count(*) FROM k), (SELECT count(*) FROM l) INTO keys, parents;
  IF keys <> parents THEN
    SELECT %5$s INTO missing FROM (%2$s) k
     WHERE NOT EXISTS (SELECT 1 FROM %3$I p WHERE %6$s) LIMIT 1;
    RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation',
      MESSAGE = %7$L, DETAIL = format(%9$L, missing);
  END IF;
  RETURN NULL;
END $b$$f$,
      k || CASE kind WHEN 'insert' THEN '_child' ELSE '_child_update' END, written, p, parent_row, key_text,
      parent_of_key, format('insert or update on table "%s" violates foreign key constraint "%s"', c, k),
      child_list, format('Key (%s)=(%%s) is not present in table "%s".', child_list, p));
  END LOOP;

  -- The parent side: no key that a delete or update took away is still referenced. After an
  -- update the keys taken away are those of the old rows that the new rows do not hold.
  FOREACH kind IN ARRAY ARRAY['delete', 'update'] LOOP
    taken := CASE kind WHEN 'delete' THEN format('SELECT DISTINCT %1$s FROM insa_old', parent_list)
             ELSE format('SELECT %1$s FROM insa_old EXCEPT SELECT %1$s FROM insa_new', parent_list)
             END;
    EXECUTE format($f$
CREATE OR REPLACE FUNCTION %1$I() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $b$
DECLARE
  kept text;
BEGIN
  SELECT %2$s INTO kept FROM (%3$s) o
   WHERE NOT EXISTS (SELECT 1 FROM %4$I p WHERE %5$s)
     AND EXISTS (SELECT 1 FROM %6$I c WHERE %7$s) LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation',
      MESSAGE = %8$L, DETAIL = format(%9$L, kept);
  END IF;
  RETURN NULL;
END $b$$f$,
      k || CASE kind WHEN 'delete' THEN '_parent' ELSE '_parent_update' END, old_text, taken, p, parent_of_old, c,
      child_of_old,
      format('update or delete on table "%s" violates foreign key constraint "%s" on table "%s"', p, k, c),
      format('Key (%s)=(%%s) is still referenced from table "%s".', parent_list, c));
  END LOOP;

  EXECUTE format($f$
CREATE OR REPLACE FUNCTION %1$I() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $b$
BEGIN
  IF EXISTS (SELECT 1 FROM %2$I) THEN
    RAISE EXCEPTION USING ERRCODE = 'feature_not_supported', MESSAGE = %3$L;
  END IF;
  RETURN NULL;
END $b$$f$,
    k || '_truncate', c,
    format('cannot truncate table "%s": table "%s" references it through "%s"', p, c, k));

  EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER INSERT ON %I REFERENCING NEW TABLE AS insa_new '
                 'FOR EACH STATEMENT EXECUTE FUNCTION %I(%L, %L, %L, %L)',
                 k || '_insert', c, k || '_child', k, child_list, p, parent_list);
  EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER UPDATE ON %I REFERENCING OLD TABLE AS insa_old '
                 'NEW TABLE AS insa_new FOR EACH STATEMENT EXECUTE FUNCTION %I()', k || '_update', c,
                 k || '_child_update');
  EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER DELETE ON %I REFERENCING OLD TABLE AS insa_old '
                 'FOR EACH STATEMENT EXECUTE FUNCTION %I()', k || '_delete', p, k || '_parent');
  EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER UPDATE ON %I REFERENCING OLD TABLE AS insa_old '
                 'NEW TABLE AS insa_new FOR EACH STATEMENT EXECUTE FUNCTION %I()', k || '_change', p,
                 k || '_parent_update');
  EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE TRUNCATE ON %I '
                 'FOR EACH STATEMENT EXECUTE FUNCTION %I()', k || '_truncate', p, k || '_truncate');
END $maker$;

-- The statement keys whose child is the given table: name, child columns, parent, parent columns
-- (as insa_statement_key took them).
CREATE OR REPLACE FUNCTION insa_statement_keys(child text)
RETURNS TABLE (key_name text, child_cols text, parent text, parent_cols text)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT a[1], replace(a[2], ' ', ''), a[3], replace(a[4], ' ', '')
    FROM (SELECT string_to_array(encode(t.tgargs, 'escape'), '\000') AS a
            FROM pg_trigger t
           WHERE t.tgrelid = to_regclass(lower(child)) AND t.tgnargs = 4 AND t.tgname LIKE '%\_insert') s
   ORDER BY 1
$$;
