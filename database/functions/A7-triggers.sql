-- The name of the owner of the table tbl, as whom the server's own functions write it.
CREATE OR REPLACE FUNCTION insa_table_owner(tbl oid) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT pg_get_userbyid(c.relowner)::text FROM pg_class c WHERE c.oid = tbl
$$;

-- Whether a trigger of the table tbl fires for a user's write: a user is signed in
-- (insa_session_emp_no) and writes as himself, not through the server's functions, which write as
-- the table's owner. For the triggers' functions that are no security definers (in a security
-- definer the current user is always the owner); users call it through them.
CREATE OR REPLACE FUNCTION insa_users_write(tbl oid) RETURNS boolean
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  RETURN insa_session_emp_no() IS NOT NULL AND current_user <> insa_table_owner(tbl);
END
$$;

-- Puts the trigger `name` on each of the tables of the schema s that is there, in place of the one
-- of that name it had: at `timing` (the time and the events: 'AFTER INSERT OR UPDATE OF a, b'), it
-- runs the schema's function `fn` with the arguments `args` (the text between the brackets). It
-- fires for each row, or once per statement where `transition` names the statement's tables (what
-- follows REFERENCING); a row's trigger only where `condition` holds (its WHEN) and, where
-- `owner_passes`, not for the table's owner (the server's own functions write as the owner). A
-- `deferred` one is a constraint trigger that fires when the transaction ends. The triggers of a
-- table fire in the order of their names, so the name also says where this one fires.
CREATE OR REPLACE FUNCTION insa_put_trigger(s text, name text, tables text[], timing text, fn text,
                                            args text DEFAULT '', condition text DEFAULT NULL,
                                            transition text DEFAULT NULL, deferred boolean DEFAULT false,
                                            owner_passes boolean DEFAULT false) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  conditions text[];
BEGIN
  FOREACH t IN ARRAY tables LOOP
    CONTINUE WHEN to_regclass(format('%I.%I', s, t)) IS NULL;
    conditions := array_remove(ARRAY[condition], NULL);
    IF owner_passes THEN
      conditions := conditions || format('current_user <> %L', insa_table_owner(format('%I.%I', s, t)::regclass));
    END IF;
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON %I.%I', name, s, t);
    EXECUTE format('CREATE %sTRIGGER %I %s ON %I.%I%s%s%s EXECUTE FUNCTION %I.%I(%s)',
                   CASE WHEN deferred THEN 'CONSTRAINT ' ELSE '' END, name, timing, s, t,
                   CASE WHEN deferred THEN ' DEFERRABLE INITIALLY DEFERRED' ELSE '' END,
                   CASE WHEN transition IS NULL THEN ' FOR EACH ROW'
                        ELSE ' REFERENCING ' || transition || ' FOR EACH STATEMENT' END,
                   CASE WHEN cardinality(conditions) > 0
                        THEN ' WHEN ((' || array_to_string(conditions, ') AND (') || '))' ELSE '' END,
                   s, fn, args);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION insa_put_trigger(text, text, text[], text, text, text, text, text, boolean, boolean) FROM PUBLIC;
